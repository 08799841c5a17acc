// The one error a bad scene file gives: where in the file, and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace cove {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cove
