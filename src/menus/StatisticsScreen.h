#pragma once
// The statistics screen: a table of what the store keeps, a row a field and a column a layout
// and cup count, and "Button reset statistics", which asks first ("Reset question"): "Reset"
// empties the store and the table, "Keep" (or Back) leaves both as they are.
#include "core/MatchStatistics.h"
#include "platform/Engine.h"

namespace wc {

class StatisticsScreen : public ComponentOf<StatisticsScreen> {
 public:
  // [layout][cups][field]: the table's numbers.
  Text* cell[statistics::kLayouts + 1][statistics::kCupCounts + 1][statistics::kFieldCount] = {};
  GameObject* question = nullptr;  // "Reset question", hidden until asked

  void start() override;
  void askReset();
  void reset();  // "Reset" on the question
  void keep();   // "Keep" on the question
  bool onBack() override;

 private:
  void fill(const statistics::Statistics& s);
};

}  // namespace wc
