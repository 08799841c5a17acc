// Places in the scene file, spelt out on demand.
#include "scene/where.h"

#include <vector>

namespace cove {

// A place is a chain of immutable steps linked backwards, so many children can extend one parent
// without copying its text.
Where::Where(std::string text) : last_(std::make_shared<const Step>(Step{nullptr, std::move(text)})) {}

Where Where::Then(std::string step) const {
  return Where(std::make_shared<const Step>(Step{last_, std::move(step)}));
}

std::string Where::str() const {
  std::vector<const std::string*> steps;
  size_t size = 0;
  // The chain runs from last step to first, so "UI", "/TopMenu", ".rect" are collected backwards
  // and joined in reverse.
  for (const Step* s = last_.get(); s; s = s->before.get()) {
    steps.push_back(&s->text);
    size += s->text.size();
  }
  std::string out;
  out.reserve(size);
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += **it;
  return out;
}

}  // namespace cove
