// A place in the scene file as error messages name it
// ("UI/TopMenu/Level.Text.fontSize"). Built a step at a time as the builder
// goes down the tree, and spelt out only when a message needs it: a step
// costs the same at any depth, so building a deep tree stays linear.
#pragma once

#include <memory>
#include <string>

namespace cove {

class Where {
 public:
  Where() = default;
  // A place given whole.
  explicit Where(std::string text);

  // The place one step further; the step carries its own separator
  // ("/Child", ".rect", "[2]").
  Where Then(std::string step) const;
  // The whole place as text (its length in time).
  std::string str() const;

 private:
  struct Step {
    std::shared_ptr<const Step> before;
    std::string text;
  };
  explicit Where(std::shared_ptr<const Step> last) : last_(std::move(last)) {}

  std::shared_ptr<const Step> last_;
};

}  // namespace cove
