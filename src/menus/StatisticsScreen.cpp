/*
 * Fills a table of text cells from the saved statistics and puts a question in front of emptying
 * them. Layouts and cup counts are indexed from 1 and fields from 0; unset cells are skipped.
 */
#include "menus/StatisticsScreen.h"

#include "core/SavedStatistics.h"
#include "platform/Decimal.h"

namespace wc {

void StatisticsScreen::start() {
  if (question) question->setActive(false);
  fill(savedstatistics::load());
}

void StatisticsScreen::fill(const statistics::Statistics& s) {
  for (int l = 1; l <= statistics::kLayouts; ++l)
    for (int c = 1; c <= statistics::kCupCounts; ++c)
      for (int f = 0; f < statistics::kFieldCount; ++f)
        if (Text* t = cell[l][c][f]) t->setText(decimal(statistics::fieldAt(s.row[l][c], f)));
}

void StatisticsScreen::askReset() {
  if (question) question->setActive(true);
}

void StatisticsScreen::reset() {
  savedstatistics::reset();
  // Default statistics overwrite every set cell, so the table need not be loaded again.
  fill({});
  keep();
}

void StatisticsScreen::keep() {
  if (question) question->setActive(false);
}

bool StatisticsScreen::onBack() {
  // Back while the question is open answers it as "Keep"; otherwise the screen's own Back.
  if (!question || !question->activeSelf()) return false;
  keep();
  return true;
}

}  // namespace wc
