#pragma once
// The land's characters as one table: frame size, speed, the animations each kind declares
// with their rows, frames and timing. Dwellers.ini and the character sheets are both written
// from it, so a sheet always has the rows and frames its block declares.
#include <cairo.h>

#include <string>
#include <vector>

namespace contentgen::land {

struct AnimDecl {
    const char* name;
    int rows, frames;
    double fps;
    std::vector<std::string> sequences; // anim0, anim1, ... (frame lists inside a row)
};

struct KindDecl {
    const char* name;
    int frameW, frameH;
    double speed;
    const char* talkAnim; // "" = never starts a conversation
    std::vector<AnimDecl> anims;
};

// The feet stand this many pixels above the frame's bottom edge, on its centre line.
inline constexpr int kFootMargin = 6;

const std::vector<KindDecl>& cast();

// One frame of a character's animation into a frame-sized context (feet at the bottom centre,
// kFootMargin above the edge).
void drawDweller(cairo_t* cr, int kind, const char* anim, int row, int frame);

} // namespace contentgen::land
