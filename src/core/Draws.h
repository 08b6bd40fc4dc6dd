#pragma once
// Where the computer players' chance comes from: one draw is a whole number from 0 to 99.
// The game draws from the engine's random source, tests script the draws, and the match
// server seeds a source of its own; the order of the draws is part of the rules.
namespace wc {

class Draws {
 public:
  virtual ~Draws() = default;
  virtual int draw() = 0;
};

}  // namespace wc
