// The page's storage (localStorage, or the script's stand-in where the
// browser gives none) as the browser's preferences store writes to it.
#pragma once

#include "engine/platform/web_storage.h"

namespace cove {

class LocalStorage final : public WebStorage {
 public:
  std::vector<std::string> Keys() const override;
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
};

}  // namespace cove
