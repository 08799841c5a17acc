// The composed label.
#include "ui/text_manager.h"

#include "engine/game_object.h"

namespace cove {

void TextManager::Start() {
  label_ = gameObject().GetComponent<Text>();
  Write();
}

void TextManager::Update() {
  // Labels are rewritten only when a part really changed, so a component
  // that assigns the same strings every frame costs nothing.
  if (prefix != oldPrefix_ || text != oldText_ || postfix != oldPostfix_) Write();
}

void TextManager::Write() {
  content_ = prefix + text + postfix;
  oldPrefix_ = prefix;
  oldText_ = text;
  oldPostfix_ = postfix;
  if (label_) label_->text = content_;
}

void TextManager::Describe(Fields& f) const {
  f.Add("prefix", prefix);
  f.Add("text", text);
  f.Add("postfix", postfix);
  f.Add("content", content_);
}

}  // namespace cove
