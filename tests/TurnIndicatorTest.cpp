// The turn display: decorations in the colour of the seat to move, the corner labels.
#include "HumanMatch.h"

namespace wc::testing {
namespace {

Text* label(const char* name) { return engine().find(name)->get<Text>(); }
float angle(const char* name) { return engine().find(name)->rotation(); }

// Colours come back grouped by tag in the order turn, cturn, corners, one entry for each tagged
// object. Callers check the values and the count, not which object had which colour.
std::vector<Color> decorationColours() {
  std::vector<Color> out;
  for (const char* tag : {"turn", "cturn", "corners"})
    for (GameObject* o : engine().findWithTag(tag)) out.push_back(o->get<SpriteRenderer>()->color());
  return out;
}

// The seat is written straight into the running match and one frame follows, so the display
// changes without a move, a countdown or a turn pass.
void showSeat(HumanMatch& m, int seat) {
  currentMatch().seatToMove = seat;
  m.d.frame();
}

// "Start" on the seat's own side, "Finish" on its goal side; every label upright.
TEST(TurnIndicator, LabelsPerSeat) {
  struct Row {
    int seat;
    const char *tr, *tl, *br, *bl;
  };
  // Seat 3 starts at the bottom, so both B corners read "Start" and both T corners "Finish". Seat
  // 2 starts on the right, so TR and BR read "Start".
  const Row rows[] = {
      {1, "Start", "Start", "Finish", "Finish"},
      {2, "Start", "Finish", "Start", "Finish"},
      {3, "Finish", "Finish", "Start", "Start"},
      {4, "Finish", "Start", "Finish", "Start"},
  };
  HumanMatch m({3, 1});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seat);
    showSeat(m, r.seat);
    EXPECT_EQ(label("Corner TR")->text(), r.tr);
    EXPECT_EQ(label("Corner TL")->text(), r.tl);
    EXPECT_EQ(label("Corner BR")->text(), r.br);
    EXPECT_EQ(label("Corner BL")->text(), r.bl);
    for (const char* corner : {"Corner TR", "Corner TL", "Corner BR", "Corner BL"})
      EXPECT_EQ(angle(corner), 0) << corner;
  }
}

TEST(TurnIndicator, DecorationsTakeTheSeatColour) {
  struct Case {
    int layout, seat;
    Color32 colour;
  };
  for (Case c : {Case{1, 3, kBlue}, Case{1, 1, kRed}, Case{3, 3, kGreen}, Case{3, 2, kBlue}, Case{2, 4, kYellow},
                 Case{2, 3, kGreen}}) {
    SCOPED_TRACE(::testing::Message() << "layout " << c.layout << " seat " << c.seat);
    HumanMatch m({c.layout, 1});
    showSeat(m, c.seat);
    auto colours = decorationColours();
    // This must stop the test on a wrong count: an empty list would go through the loop below
    // without checking anything.
    ASSERT_EQ(colours.size(), 17u);
    for (const Color& k : colours) EXPECT_EQ(k, Color::from32(c.colour));
  }
}

TEST(TurnIndicator, RedrawsOnlyWhenTheSeatChanges) {
  HumanMatch m({3, 1});
  EXPECT_EQ(label("Corner BR")->text(), "Start");  // seat 3 from the first frame
  // The text and the black below are marks the display would not write itself. Seat 3 is still to
  // move in the next frame, so a redraw would wipe them out.
  label("Corner BR")->setText("scribbled");
  engine().findWithTag("cturn")[0]->get<SpriteRenderer>()->setColor(Color{0, 0, 0, 1});
  m.d.frame();
  EXPECT_EQ(label("Corner BR")->text(), "scribbled");
  EXPECT_EQ(engine().findWithTag("cturn")[0]->get<SpriteRenderer>()->color(), (Color{0, 0, 0, 1}));
  showSeat(m, 4);
  EXPECT_EQ(label("Corner BR")->text(), "Finish");
  EXPECT_EQ(engine().findWithTag("cturn")[0]->get<SpriteRenderer>()->color(), Color::from32(kYellow));
}

TEST(TurnIndicator, ASeatOutsideOneToFourPaintsWhiteAndKeepsTheLabels) {
  HumanMatch m({3, 1});
  // Seat 0 has no labels of its own, so the "Finish" at the top right is the one drawn for seat 3
  // in the first frame.
  showSeat(m, 0);
  for (const Color& k : decorationColours()) EXPECT_EQ(k, Color::white());
  EXPECT_EQ(label("Corner TR")->text(), "Finish");
  EXPECT_EQ(angle("Corner TR"), 0);
}

}  // namespace
}  // namespace wc::testing
