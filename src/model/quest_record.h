// QuestRecord: the quests panel's saved state: how many quests of the chain
// have been claimed ("QuestLevel", the index of the current one) and whether
// the panel has been let into view once ("QuestOpened").
#pragma once

#include <cstdint>
#include <string>

namespace cove {

class Island;
class Scene;

class QuestRecord {
 public:
  static QuestRecord& Of(Scene& scene);

  QuestRecord(Island& island, const std::string& name);
  // Creates the keys a new save lacks: the first quest, not let in yet.
  void Init();

  // A damaged save below zero reads as the first quest.
  int32_t questLevel() const;
  void SetQuestLevel(int32_t claimed);
  bool opened() const;
  void SetOpened();

 private:
  Island& island_;
};

}  // namespace cove
