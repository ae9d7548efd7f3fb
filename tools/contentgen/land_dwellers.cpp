// The land's characters: articulated vector figures posed frame by frame (legs and arms
// swing on a walk cycle, the body bobs, heads turn with the compass direction), each kind
// told apart by silhouette and colour: the green-gowned Merchant with her basket, the broad
// grey Troll, the silver Knight with his red plume, the slim Elf with her lute, the winged
// Fairy, the bearded Dwarf in his red hood, the Fisher in yellow oilskins, the Mage in his
// starry robe and hat, the Captain in blue, the Dragon, the Donkey and three butterflies.
// Also system/Dwellers.ini, written from the same table as the sheets.
//
// Sections: the cast table; looks; pose and the person painter; other bodies (dragon,
// donkey, butterfly); frames; Dwellers.ini and the generator.
#include "land_cast.h"
#include "land_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace contentgen::land {

using board::glow;
using board::sparkle;
using board::pal::amber;
using board::pal::gold;
using board::pal::warmWhite;
namespace bp = board::pal;

// The position in this table is the `kind` number used throughout the file: lookOf gives 0 to 8
// their looks, drawCreature takes 9 as the dragon, 10 as the donkey and 11 to 13 as the
// butterflies, the poses and drawFrame test for 0, 5 and 7, and generate numbers the picture files
// from it. Inserting a kind in the middle shifts all of these, and one added at the end falls into
// the butterfly code unless it gets a branch of its own.
const std::vector<KindDecl>& cast() {
    auto walk = AnimDecl{"Walk", 8, 8, 10, {}};
    auto position = AnimDecl{"Position", 8, 1, 1, {}};
    auto stay = AnimDecl{"Stay", 4, 8, 6, {}};
    // The sequences match the gestures in poseEveryday: frames 0 to 3 raise the right hand and 4
    // to 7 the left, so anim0 and anim1 are one-handed and anim2 mixes both. Changing the split
    // there means changing these lists.
    auto talk = AnimDecl{"Talk", 4, 8, 8, {"0-3", "4-7", "0-1, 4-5"}};
    auto wave = AnimDecl{"Wave", 1, 8, 8, {}};
    // Built on the first call and kept for the life of the program, so callers may hold references
    // into it. The shared declarations above are copied into each kind that lists them.
    static const std::vector<KindDecl> kinds = {
        {"Merchant", 40, 56, 30, "Stay", {walk, position, stay, talk, wave, {"Farm", 1, 8, 6, {}}}},
        {"Troll", 48, 62, 22, "Stay", {walk, position, stay, talk, wave}},
        {"Knight", 40, 60, 32, "Stay", {walk, position, stay, talk, wave}},
        {"Elf",
         40,
         58,
         36,
         "Stay",
         {walk, position, stay, {"Sing", 4, 8, 6, {"0-7"}}, {"Dance", 1, 8, 8, {}}, wave}},
        {"Captain", 40, 56, 30, "", {stay}},
        {"Fairy", 40, 52, 38, "Stay", {walk, position, stay, talk, wave}},
        {"Dwarf", 40, 50, 24, "Stay", {walk, position, stay, talk, wave}},
        {"Fisher", 40, 56, 22, "", {walk, position, stay, wave, {"Sit", 1, 8, 4, {}}}},
        {"Mage",
         44,
         66,
         28,
         "Stay",
         {walk,
          position,
          stay,
          talk,
          wave,
          {"Cast", 2, 12, 10, {}},
          {"Teleport", 2, 10, 10, {}},
          {"Fall", 2, 8, 10, {}},
          {"WaterTeleport", 1, 10, 10, {}}}},
        {"Dragon", 100, 96, 10, "", {{"Stay", 4, 8, 5, {}}, {"Wave", 1, 8, 8, {}}}},
        {"Donkey", 52, 44, 30, "", {walk, {"Stay", 4, 8, 4, {}}}},
        {"butterfly1", 20, 20, 18, "", {{"Walk", 8, 6, 14, {}}, {"Stay", 4, 6, 5, {}}}},
        {"butterfly2", 20, 20, 16, "", {{"Walk", 8, 6, 14, {}}, {"Stay", 4, 6, 5, {}}}},
        {"butterfly3", 20, 20, 20, "", {{"Walk", 8, 6, 14, {}}, {"Stay", 4, 6, 5, {}}}},
    };
    return kinds;
}

namespace {

// ---- Looks ----
enum class Hat { None, Scarf, Helmet, Pointed, Hood, Tricorn, Sou, Circlet };
// Besides choosing what drawProp paints, the prop marks who is being drawn: Lute brings pointed
// ears and long hair, Staff the stars on the robe, Sword the cross on the tunic. Giving one of
// these to another person brings those features along.
enum class Prop { None, Basket, Sword, Lute, Wand, Pick, Rod, Staff };

// Filled by position in kLooks, so a field added or moved here has to be added or moved in every
// row there.
struct Look {
    // Most measures scale from this: PersonPainter divides it by 46, so the Elf and the Mage at 46
    // px draw at scale 1 and the Fairy at 34 px at about 0.74.
    double height; // feet to crown, px
    double width;  // shoulder width
    Rgb skin, top, bottom, hair, trim;
    Hat hat;
    Prop prop;
    bool robe; // a long skirt or robe over the legs
    bool beard;
    bool wings;
    // Two thresholds hang on this value. Above 1.5 the painter treats the person as the Troll,
    // with bare arms, round ears, a bigger head and nose and a tuft; above 1.3 a beard grows
    // longer, which is how the Dwarf at 1.4 differs from the other bearded people.
    double bulk; // 1 normal, >1 heavier limbs
};

// The looks of the nine people, by kind; kinds past the table look like the Mage.
const Look kLooks[] = {
    // The Merchant.
    {42, 15, hex(0xf0c8a0), hex(0x3f8a4a), hex(0x2f6a3a), hex(0x8a4a2a), hex(0xff8a3d), Hat::Scarf,
     Prop::Basket, true, false, false, 1.0},
    // The Troll.
    {50, 24, hex(0xa0b890), hex(0x6a5a2a), hex(0x4a3a2a), hex(0x3a4a3a), hex(0xb07a45), Hat::None, Prop::None,
     false, false, false, 1.7},
    // The Knight.
    {48, 17, hex(0xf0c8a0), hex(0x2c4f9a), hex(0xb3b8cc), hex(0x6a4326), hex(0xf0f4ff), Hat::Helmet,
     Prop::Sword, false, false, false, 1.15},
    // The Elf.
    {46, 13, hex(0xf6dcc0), hex(0x4fae6a), hex(0x2f6a4a), hex(0xffe08a), hex(0xffd27a), Hat::Circlet,
     Prop::Lute, false, false, false, 0.85},
    // The Captain.
    {44, 16, hex(0xf0c8a0), hex(0x2c4f8a), hex(0x1f2752), hex(0x3a2414), hex(0xd8343f), Hat::Tricorn,
     Prop::None, false, true, false, 1.0},
    // The Fairy.
    {34, 11, hex(0xfbe0d0), hex(0xf7a6c8), hex(0xd77aa8), hex(0xb9a2ff), hex(0xfff3c4), Hat::None, Prop::Wand,
     true, false, true, 0.8},
    // The Dwarf.
    {34, 18, hex(0xf0c0a0), hex(0x8a5a32), hex(0x5a3a2a), hex(0xd8a060), hex(0xd8343f), Hat::Hood, Prop::Pick,
     false, true, false, 1.4},
    // The Fisher.
    {42, 16, hex(0xe8c0a0), hex(0xffd23f), hex(0x3d5a8a), hex(0xe0e0e8), hex(0xe0a020), Hat::Sou, Prop::Rod,
     false, true, false, 1.0},
    // The Mage.
    {46, 16, hex(0xf0d0b0), hex(0x5a3fa8), hex(0x3a2a7a), hex(0xeeeef6), hex(0xffd27a), Hat::Pointed,
     Prop::Staff, true, true, false, 1.0},
};

// Returns a copy, which drawFrame keeps in a local while the painter refers to it. Any index
// outside 0 to 7, negative ones included, gives the ninth look, so the lookup cannot leave the
// array.
Look lookOf(int kind) {
    return kLooks[kind >= 0 && kind < 8 ? kind : 8];
}

// ---- Pose ----
struct Pose {
    // The pair is a unit vector when it comes from facing(), but some poses overwrite one half
    // afterwards. The painter reads the sizes of both and the sign of fx, and takes fy below -0.3
    // as seen from behind.
    double fx = 0, fy = 1;         // facing: right component, towards-viewer component
    // Shared by the limbs in opposite senses: legs() multiplies it by the side and arm() by the
    // negated side, so the left arm goes with the right leg. The robe's hem and the wings also
    // move with it.
    double swing = 0;              // leg phase -1..1
    double armL = 0, armR = 0;     // arm angles from hanging (radians, forward positive)
    double raiseL = 0, raiseR = 0; // 0 hanging .. 1 straight up
    // In pixels, negative upwards. It moves hips, shoulders and head but not the ground line, so
    // the feet stay planted while the body rises.
    double bob = 0;
    double tilt = 0;   // whole-body rotation (radians)
    double crouch = 0; // 0 standing .. 1 low
    bool sit = false;
    bool mouth = false;
    // Applied once to the finished figure in person(), not to its single parts.
    double alpha = 1;
    // Has to stay above zero, because cairo puts the context into an error state on a scale that
    // cannot be inverted. Teleport goes down to 0.4 at the lowest.
    double squash = 1; // vertical scale (teleport)
    // From 0 to 1, read only by the staff, whose glow grows from 5 to 11 units and from 0.6 to
    // full strength.
    double glowAmt = 0;
};

// Turns a compass step into a facing, 45 degrees a step: 0 looks at the viewer, 2 to the right, 4
// away and 6 to the left. Step 1 gives fx and fy of about 0.71 each. Everything else in the pose
// starts at its resting default, so assigning facing() to a pose also resets it.
Pose facing(int d) {
    Pose p;
    double a = d * kPi / 4;
    p.fx = std::sin(a);
    p.fy = std::cos(a);
    return p;
}

// Strokes the same line twice, first 1.2 px wider in a tinted colour, which leaves an outline of
// 0.6 px on either side. The path is laid out again for the second pass because cairo_stroke
// consumes it. The round cap stays set in the context for later strokes.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, mix(c, bp::deep, 0.35));
    cairo_set_line_width(cr, w + 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Expects an empty path, since cairo_arc would otherwise join the ellipse to the old current point
// with a line. Both radii must be above zero for the scale to be valid.
void blob(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, Rgb shade) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring before painting undoes the scale but keeps the path, so the outline below has an
    // even width instead of being stretched with the ellipse.
    cairo_restore(cr);
    // The highlight sits up and to the left of the centre, which lights every rounded part from
    // the same side. With radii 4 and 3 the gradient starts 1.6 left and 1.5 above the centre and
    // ends at radius 4.4.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(x - rx * 0.4, y - ry * 0.5, 0.5, x, y, std::max(rx, ry) * 1.1);
    board::addStop(p, 0, mix(c, warmWhite, 0.25));
    board::addStop(p, 0.7, c);
    board::addStop(p, 1, shade);
    cairo_set_source(cr, p);
    // The path is preserved for the outline stroke that follows. The pattern can be destroyed
    // already because the context holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, mix(c, bp::deep, 0.55), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// Paints a prop around the hand at (hx, hy), with all offsets scaled by s. `cast` only changes the
// colour of the staff's tip, and Prop::None falls through to the default and paints nothing.
void drawProp(cairo_t* cr, Prop prop, double hx, double hy, const Pose& p, double s, bool cast) {
    switch (prop) {
    case Prop::Basket:
        blob(cr, hx, hy + 3 * s, 4 * s, 3 * s, hex(0xb07a45), bp::woodDark);
        cairo_arc(cr, hx - 1.5 * s, hy + 1 * s, 1.2 * s, 0, 2 * kPi);
        setColour(cr, hex(0xd8343f));
        cairo_fill(cr);
        cairo_arc(cr, hx + 1.5 * s, hy + 1.2 * s, 1.2 * s, 0, 2 * kPi);
        setColour(cr, gold);
        cairo_fill(cr);
        break;
    case Prop::Sword:
        // The blade hangs down from the hand and its tip moves up to 3 units towards the side the
        // figure faces; the guard is a short bar across it.
        limb(cr, hx, hy, hx + p.fx * 3 * s, hy + 12 * s, 1.6 * s, hex(0xdfe6f6));
        limb(cr, hx - 2.5 * s, hy + 1 * s, hx + 2.5 * s, hy + 1 * s, 1.4 * s, gold);
        break;
    case Prop::Lute:
        blob(cr, hx, hy + 1 * s, 4 * s, 5 * s, hex(0xc08a4a), bp::woodDark);
        limb(cr, hx, hy - 3 * s, hx - p.fx * 3 * s + 2 * s, hy - 10 * s, 1.4 * s, bp::woodDark);
        break;
    case Prop::Wand:
        limb(cr, hx, hy, hx + 2 * s, hy - 8 * s, 1 * s, bp::parchmentDark);
        sparkle(cr, hx + 2 * s, hy - 9 * s, 3.5 * s, warmWhite, 0.9);
        break;
    case Prop::Pick:
        limb(cr, hx, hy + 4 * s, hx, hy - 8 * s, 1.5 * s, bp::woodLight);
        cairo_move_to(cr, hx - 5 * s, hy - 6 * s);
        cairo_curve_to(cr, hx - 2 * s, hy - 10 * s, hx + 2 * s, hy - 10 * s, hx + 5 * s, hy - 6 * s);
        setColour(cr, lp::stoneLight);
        cairo_set_line_width(cr, 1.8 * s);
        cairo_stroke(cr);
        break;
    case Prop::Rod:
        cairo_move_to(cr, hx, hy);
        // The tip is flung to the side the figure faces, 9 units out and 18 up. A fx of exactly 0
        // counts as right.
        cairo_line_to(cr, hx + (p.fx >= 0 ? 9 : -9) * s, hy - 18 * s);
        setColour(cr, bp::woodDark);
        cairo_set_line_width(cr, 1 * s);
        cairo_stroke(cr);
        break;
    case Prop::Staff:
        limb(cr, hx, hy + 10 * s, hx, hy - 14 * s, 1.6 * s, bp::woodLight);
        glow(cr, hx, hy - 15 * s, (5 + 6 * p.glowAmt) * s, hex(0x9fe0ff), 0.6 + 0.4 * p.glowAmt);
        cairo_arc(cr, hx, hy - 15 * s, 2 * s, 0, 2 * kPi);
        setColour(cr, cast ? warmWhite : hex(0x9fe0ff));
        cairo_fill(cr);
        break;
    default:
        break;
    }
}

// A person's measures in one pose, and the steps that draw it, back to front.
struct PersonPainter {
    // Keeps references to the look and the pose, so both must outlive the painter; person() builds
    // it on the stack and drops it before returning.
    PersonPainter(cairo_t* cr, double x, double foot, const Look& L, const Pose& p, bool castPose);
    void wings() const;
    void legs() const;
    // i = -1 left, +1 right (screen), front = drawn over the body.
    void arm(int i, bool front) const;
    void robe() const;
    void tunic() const;
    void hair() const;
    void face() const;
    void beard() const;
    void ears() const;
    void hat() const;
    void scarf(double hx) const;
    void helmet(double hx, double top) const;
    void pointedHat(double hx, double top) const;
    void hood(double hx, double top) const;
    void tricorn(double hx, double top) const;
    void sou(double hx, double top) const;
    void circlet(double hx, double top) const;
    void trollTuft(double hx, double top) const;

    // Borrowed from the caller and never destroyed here.
    cairo_t* cr;
    double x, foot;
    const Look& L;
    const Pose& p;
    bool castPose;
    // Members are initialised in the order they are declared, and later ones are computed from
    // earlier ones: hip and sh need H, headR needs troll, headX needs lean, legW needs s. Moving a
    // declaration up would make it read a value that is not set yet.
    double s, af, side;
    bool back;
    double H, hip, sh;
    bool troll;
    double headR, headY, bw, lean, headX, legW;
};

// Derives the body from the feet upwards as shares of H. The Merchant, 42 px tall, standing
// without bob, has her hips 18.5, shoulders 31.1 and head centre 36.1 px above the ground. Sitting
// takes H to 78 percent and a full crouch to 82, while the head radius comes from the look's
// height and does not shrink. The width narrows to 62 percent in profile: the Knight's 17 becomes
// about 10.5.
PersonPainter::PersonPainter(cairo_t* cr, double x, double foot, const Look& L, const Pose& p, bool castPose)
    : cr(cr), x(x), foot(foot), L(L), p(p), castPose(castPose), s(L.height / 46.0), af(std::abs(p.fy)),
      side(std::abs(p.fx)), back(p.fy < -0.3), H(L.height * (1 - 0.18 * p.crouch) * (p.sit ? 0.78 : 1.0)),
      hip(foot - H * 0.44 + p.bob), sh(foot - H * 0.74 + p.bob), troll(L.bulk > 1.5),
      headR(L.height * 0.125 * (L.hat == Hat::Hood ? 1.05 : 1.0) * (troll ? 1.3 : 1.0)),
      headY(foot - H * 0.86 + p.bob), bw(L.width * (0.62 + 0.38 * af)), lean(p.fx * 1.2),
      headX(x + lean * 1.4), legW(3.4 * s * L.bulk) {}

// Wings behind the body.
void PersonPainter::wings() const {
    // One wing shape is drawn twice, mirrored by a negative x scale. The flap factor runs from 0.5
    // to 1 and the facing factor from 0.4 to 1, so the scale never reaches zero, even in profile.
    for (int k = -1; k <= 1; k += 2) {
        double flap = 0.75 + 0.25 * std::sin(p.swing * kPi);
        cairo_save(cr);
        cairo_translate(cr, x + k * 2 * s, sh + 3 * s);
        cairo_scale(cr, k * (0.4 + 0.6 * af) * flap, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 8 * s, -12 * s, 16 * s, -6 * s, 11 * s, 4 * s);
        cairo_curve_to(cr, 8 * s, 9 * s, 3 * s, 6 * s, 0, 2 * s);
        // The transform is dropped before the fill and stroke so that the wing's outline is not
        // squeezed along with its shape.
        cairo_restore(cr);
        setColour(cr, hex(0xcfe8ff), 0.55);
        cairo_fill_preserve(cr);
        setColour(cr, warmWhite, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    glow(cr, x, sh + 4 * s, 14 * s, hex(0xf7a6c8), 0.35);
}

// Each leg is two limbs with a knee between them, plus a shoe. The two sides get opposite phases,
// and only the leg with a positive phase leaves the ground. For the Knight in right profile at
// swing 1, the right foot is about 5.2 px forward and 2.3 px up, while the left is as far back and
// stays down.
void PersonPainter::legs() const {
    for (int i = -1; i <= 1; i += 2) {
        double ph = p.swing * i;
        double hx = x + i * bw * 0.22 * af + lean * 0.3;
        double fxp = hx + p.fx * ph * 5 * s + (p.sit ? p.fx * 8 * s : 0);
        double fyp = foot - std::max(0.0, ph) * 2.2 * s - p.fy * ph * 1.2 * s - (p.sit ? 3 * s : 0);
        // A seated figure's feet hang from the hips instead of standing on the ground line, so
        // this replaces the height worked out above.
        if (p.sit)
            fyp = hip + 6 * s;
        // The knee is the midpoint of hip and foot pushed towards the facing side, three times as
        // far at a full crouch, which is what makes the leg look bent.
        double kneeX = (hx + fxp) / 2 + p.fx * 1.5 * s * (1 + p.crouch * 2), kneeY = (hip + fyp) / 2;
        limb(cr, hx, hip, kneeX, kneeY, legW, L.bottom);
        limb(cr, kneeX, kneeY, fxp, fyp, legW * 0.92, L.bottom);
        blob(cr, fxp + p.fx * 1.5 * s, fyp, 2.4 * s * L.bulk, 1.6 * s, bp::inkBrown, bp::night);
    }
}

// Works out the hanging arm first, from the pose angle and the walk swing, then blends it towards
// a raised position. The sideways part is multiplied by fx, so swinging shows in profile and
// almost vanishes when the figure faces the viewer.
void PersonPainter::arm(int i, bool front) const {
    double ph = -p.swing * i;
    double shx = x + i * bw * 0.5 * (0.45 + 0.55 * af) + lean;
    double raise = i < 0 ? p.raiseL : p.raiseR;
    double ang = (i < 0 ? p.armL : p.armR) + ph * 0.5;
    double len = 13 * s * (0.9 + 0.1 * L.bulk);
    double ex = shx + p.fx * std::sin(ang) * len * 0.5 + i * 1.2 * s * af,
           ey = sh + 2 + std::cos(ang) * len * 0.5;
    double hx = shx + p.fx * std::sin(ang) * len + i * 2 * s * af, hy = sh + 2 + std::cos(ang) * len;
    // Moves hand and elbow from hanging to raised in proportion to the raise. At 1 the hand is 6
    // units outside the shoulder and three quarters of an arm's length above it: for the Knight,
    // with an arm of about 13.8 px, some 10.3 px up. At 0 the swing pose is left alone.
    if (raise > 0) {
        double up = raise;
        hx = shx * (1 - up) + (shx + i * 6 * s) * up + (hx - shx) * (1 - up);
        hy = hy * (1 - up) + (sh - len * 0.75) * up;
        ex = (shx + hx) / 2 + i * 3 * s * up;
        ey = (sh + hy) / 2 + 2 * s * up;
    }
    // The troll's arms are bare and long.
    limb(cr, shx, sh + 1.5 * s, ex, ey, 3.2 * s * L.bulk, troll ? L.skin : L.top);
    limb(cr, ex, ey, hx, hy, 2.8 * s * L.bulk, troll ? L.skin : L.top);
    cairo_arc(cr, hx, hy, 1.7 * s * L.bulk, 0, 2 * kPi);
    setColour(cr, L.skin);
    cairo_fill(cr);
    // Props go in the right hand only. The lute is missing from this list because person() paints
    // it across the chest itself; adding it here would draw it twice.
    bool propHand = (L.prop == Prop::Sword || L.prop == Prop::Staff || L.prop == Prop::Wand ||
                     L.prop == Prop::Pick || L.prop == Prop::Rod || L.prop == Prop::Basket)
                        ? i > 0
                        : false;
    // Ties the prop to one drawing pass: the pass in front of the body for figures seen from the
    // front, the pass behind it for figures seen from the back. That way the body covers a prop
    // carried by someone who is turned away.
    if (propHand && front == !back)
        drawProp(cr, L.prop, hx, hy, p, s, castPose);
    (void)front;
}

// A robe over the legs, its hem trimmed and the feet peeping out.
void PersonPainter::robe() const {
    // The hem ends 2 units above the ground so that the shoes show below it, or just under the
    // hips when seated. The flare swings between 0.6 and 0.9 of the body width with the walk.
    double hem = p.sit ? hip + 8 * s : foot - 2 * s;
    double flare = bw * (0.75 + 0.15 * std::sin(p.swing * kPi));
    cairo_move_to(cr, x - bw * 0.45 + lean, sh);
    cairo_line_to(cr, x + bw * 0.45 + lean, sh);
    cairo_curve_to(cr, x + bw * 0.5, hip, x + flare, hem - 4, x + flare * 0.95, hem);
    cairo_line_to(cr, x - flare * 0.95, hem);
    cairo_curve_to(cr, x - flare, hem - 4, x - bw * 0.5, hip, x - bw * 0.45 + lean, sh);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - bw, 0, x + bw, 0);
    board::addStop(g, 0, mix(L.top, warmWhite, 0.2));
    board::addStop(g, 0.6, L.top);
    board::addStop(g, 1, mix(L.bottom, bp::deep, 0.3));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, mix(L.top, bp::deep, 0.5), 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Trim at the hem, feet peeping out.
    cairo_move_to(cr, x - flare * 0.95, hem - 1);
    cairo_line_to(cr, x + flare * 0.95, hem - 1);
    setColour(cr, L.trim, 0.9);
    cairo_set_line_width(cr, 1.3 * s);
    cairo_stroke(cr);
    // These two ovals stand in for the legs, which person() leaves out under a robe. When seated,
    // legs() is called and draws the shoes, so they are skipped here.
    if (!p.sit)
        for (int i = -1; i <= 1; i += 2)
            blob(cr, x + i * 2.5 * s + p.fx * p.swing * i * 3 * s, foot - 0.5, 2.2 * s, 1.4 * s, bp::inkBrown,
                 bp::night);
    if (L.prop == Prop::Staff) { // stars on the robe
        for (int k = 0; k < 4; ++k)
            sparkle(cr, x + (k - 1.5) * bw * 0.3, hip + (k % 2) * 6 * s - 2, 1.6 * s, gold, 0.9);
    }
}

// A tunic with a belt.
void PersonPainter::tunic() const {
    // Shared by the body, the belt and the cross, so all three widen together by a tenth for the
    // Troll.
    double tw = bw * (L.bulk > 1.5 ? 1.1 : 1.0);
    cairo_move_to(cr, x - tw * 0.5 + lean, sh);
    cairo_line_to(cr, x + tw * 0.5 + lean, sh);
    cairo_line_to(cr, x + tw * 0.42, hip + 3 * s);
    cairo_line_to(cr, x - tw * 0.42, hip + 3 * s);
    cairo_close_path(cr);
    // The gradient is twice as wide as the body, so only its middle half shows: the left edge
    // falls near 0.25 and the right near 0.75, which keeps the shading soft.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - tw, 0, x + tw, 0);
    board::addStop(g, 0, mix(L.top, warmWhite, 0.25));
    board::addStop(g, 0.6, L.top);
    board::addStop(g, 1, mix(L.top, bp::deep, 0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, mix(L.top, bp::deep, 0.55), 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Belt.
    cairo_move_to(cr, x - tw * 0.44, hip + 1);
    cairo_line_to(cr, x + tw * 0.44, hip + 1);
    setColour(cr, L.trim);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
    // Only seen from the front, and shifted by half the lean so that it follows the turn of the
    // chest.
    if (L.prop == Prop::Sword && !back) { // the Knight's tabard cross
        cairo_move_to(cr, x + lean * 0.5, sh + 2);
        cairo_line_to(cr, x + lean * 0.5, hip - 1);
        cairo_move_to(cr, x - tw * 0.2 + lean * 0.5, sh + 6 * s);
        cairo_line_to(cr, x + tw * 0.2 + lean * 0.5, sh + 6 * s);
        setColour(cr, gold);
        cairo_set_line_width(cr, 1.4 * s);
        cairo_stroke(cr);
    }
}

// Painted over the head but before the face. From behind it is a full disc that hides the head;
// from the front it is the upper half, reaching slightly past the horizontal on both sides, since
// cairo's angles from pi to 2 pi run over the top.
void PersonPainter::hair() const {
    const double hx = headX;
    cairo_save(cr);
    cairo_arc(cr, hx, headY - headR * 0.1, headR * 1.05, kPi * (back ? 0.0 : 1.0) - (back ? 0 : 0.15),
              back ? 2 * kPi : 2 * kPi + 0.15);
    cairo_restore(cr);
    setColour(cr, L.hair);
    cairo_fill(cr);
    if (L.prop == Prop::Lute || L.hat == Hat::Scarf || L.wings) { // long hair
        cairo_rectangle(cr, hx - headR * 1.0 - p.fx * 1.5, headY - 1, headR * 2.0,
                        headR * (back ? 1.8 : 1.2));
        // From the front the alpha of 0 leaves no mark, yet the fill still clears the rectangle
        // from the path. The visible front hair is the strands below.
        setColour(cr, L.hair, back ? 1.0 : 0.0);
        cairo_fill(cr);
        // A strand hangs on each side of the face, but the one on the side the figure turns to is
        // dropped so that it does not cover the face. Facing step 1, with fx about 0.71, keeps
        // only the left strand.
        if (!back)
            for (int k = -1; k <= 1; k += 2)
                if (k * p.fx < 0.4) {
                    cairo_rectangle(cr, hx + k * headR * 0.95 - 1.5, headY - 1, 3, headR * 1.5);
                    setColour(cr, L.hair);
                    cairo_fill(cr);
                }
    }
}

// Everything is placed around a point shifted towards the facing side, and the eyes close in on
// each other as af falls. Callers skip it for figures seen from behind.
void PersonPainter::face() const {
    const double hx = headX;
    const double ex = hx + p.fx * headR * 0.45, ey = headY + headR * 0.05;
    for (int k = -1; k <= 1; k += 2) {
        double kx = ex + k * headR * 0.38 * af;
        // Reached only in full profile, where just the leading eye shows. The diagonals have a
        // side of about 0.71, so they keep both eyes.
        if (side > 0.8 && k * p.fx < 0)
            continue;
        cairo_arc(cr, kx, ey, 0.9 * s, 0, 2 * kPi);
        setColour(cr, bp::inkBrown);
        cairo_fill(cr);
    }
    if (side > 0.3) { // nose in profile
        cairo_arc(cr, hx + p.fx * headR * 0.98, headY + headR * 0.3, headR * (L.bulk > 1.5 ? 0.4 : 0.22), 0,
                  2 * kPi);
        setColour(cr, mix(L.skin, hex(0xd88070), 0.4));
        cairo_fill(cr);
    }
    // A beard covers the mouth, so the pose's mouth flag has no visible effect on the Captain, the
    // Dwarf, the Fisher or the Mage.
    if (!L.beard) {
        cairo_arc(cr, ex, headY + headR * 0.55, p.mouth ? 1.2 * s : 0.6 * s, 0, 2 * kPi);
        setColour(cr, hex(0x8a3a3a), 0.9);
        cairo_fill(cr);
    }
    glow(cr, ex - headR * 0.45 * af, ey + headR * 0.4, headR * 0.4, hex(0xff8a8a), 0.25); // cheek
}

// Over the chin, down onto the chest.
void PersonPainter::beard() const {
    const double hx = headX;
    // The length is a control point in head radii, not the beard's real end, as the curve reaches
    // about three quarters of it. The Dwarf's 2.9 ends some 2.2 radii below the head's centre, the
    // others' 2.2 about 1.7.
    const double len = L.bulk > 1.3 ? 2.9 : 2.2, bx = hx + p.fx * headR * 0.35;
    cairo_move_to(cr, bx - headR * 0.85 * (0.6 + 0.4 * af), headY + headR * 0.15);
    cairo_curve_to(cr, bx - headR * 0.9, headY + headR * len, bx + headR * 0.9, headY + headR * len,
                   bx + headR * 0.85 * (0.6 + 0.4 * af), headY + headR * 0.15);
    cairo_curve_to(cr, bx + headR * 0.4, headY + headR * 0.6, bx - headR * 0.4, headY + headR * 0.6,
                   bx - headR * 0.85 * (0.6 + 0.4 * af), headY + headR * 0.15);
    cairo_close_path(cr);
    setColour(cr, L.hair);
    cairo_fill_preserve(cr);
    setColour(cr, mix(L.hair, bp::deep, 0.45), 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

// The Troll's big round ears, the Elf's pointed ones.
void PersonPainter::ears() const {
    const double hx = headX;
    // In full profile the ear on the leading side is left out, because it would sit on the face.
    // The ears move closer to the head as the figure turns.
    if (troll) { // big round ears
        for (int k = -1; k <= 1; k += 2)
            if (!(side > 0.8 && k * p.fx > 0))
                blob(cr, hx + k * headR * 1.05 * (0.5 + 0.5 * af), headY - headR * 0.1, headR * 0.35,
                     headR * 0.45, L.skin, mix(L.skin, bp::dusk, 0.4));
    }
    if (L.prop == Prop::Lute) { // pointed ears
        for (int k = -1; k <= 1; k += 2) {
            if (side > 0.8 && k * p.fx > 0)
                continue;
            cairo_move_to(cr, hx + k * headR * 0.9, headY);
            cairo_line_to(cr, hx + k * headR * 1.6, headY - headR * 0.6);
            cairo_line_to(cr, hx + k * headR * 0.9, headY + headR * 0.35);
            cairo_close_path(cr);
            setColour(cr, L.skin);
            cairo_fill(cr);
        }
    }
}

// The Merchant's scarf, knotted at the side.
void PersonPainter::scarf(double hx) const {
    // The knot goes to the side away from the facing direction and keeps the scarf's colour, since
    // the source stays set after the first fill.
    cairo_arc(cr, hx, headY - headR * 0.15, headR * 1.1, kPi, 2 * kPi);
    setColour(cr, L.trim);
    cairo_fill(cr);
    cairo_arc(cr, hx - p.fx * headR * 1.1, headY + headR * 0.2, headR * 0.3, 0, 2 * kPi);
    cairo_fill(cr);
}

// The Knight's helmet with its visor slit and red plume.
void PersonPainter::helmet(double hx, double top) const {
    cairo_arc(cr, hx, headY - headR * 0.05, headR * 1.12, kPi * 0.95, kPi * 2.05);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(hx - headR, 0, hx + headR, 0);
    board::addStop(g, 0, hex(0xf0f4ff));
    board::addStop(g, 1, hex(0x8e97ad));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The slit narrows with the turn, from 1.4 head radii plus 2 px down to 2 px in profile, and
    // slides towards the facing side.
    if (!back) { // visor slit
        cairo_rectangle(cr, hx - headR * 0.7 * af + p.fx * headR * 0.3 - 1, headY - 1, headR * 1.4 * af + 2,
                        1.5);
        setColour(cr, bp::night, 0.8);
        cairo_fill(cr);
    }
    // The plume's curve is offset against fx, so it trails behind the direction the Knight looks
    // in.
    cairo_move_to(cr, hx, top - 1);
    cairo_curve_to(cr, hx - p.fx * 4 - 2, top - 8 * s, hx - p.fx * 8 - 6 * s, top - 6 * s,
                   hx - p.fx * 9 - 5 * s, top + 2 * s);
    setColour(cr, hex(0xd8343f));
    cairo_set_line_width(cr, 2.6 * s);
    cairo_stroke(cr);
}

// The Mage's pointed hat with its brim and star.
void PersonPainter::pointedHat(double hx, double top) const {
    cairo_save(cr);
    cairo_translate(cr, hx, top + headR * 0.35);
    cairo_scale(cr, headR * 1.6, headR * 0.45);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, mix(L.top, bp::deep, 0.2));
    cairo_fill(cr);
    // The cone comes after the brim so that its base covers the middle of the ellipse. Its tip
    // bends to the right and shifts against the facing direction.
    cairo_move_to(cr, hx - headR * 1.0, top + headR * 0.35);
    cairo_curve_to(cr, hx - headR * 0.3, top - headR, hx - p.fx * 2 + 3 * s, top - headR * 2.2,
                   hx - p.fx * 4 + 6 * s, top - headR * 2.6);
    cairo_curve_to(cr, hx + headR * 0.3, top - headR * 1.2, hx + headR * 0.6, top, hx + headR * 1.0,
                   top + headR * 0.35);
    cairo_close_path(cr);
    setColour(cr, L.top);
    cairo_fill(cr);
    sparkle(cr, hx, top - headR * 0.6, 2.2 * s, gold, 0.9);
}

// The Dwarf's hood.
void PersonPainter::hood(double hx, double top) const {
    // The arc covers the top and sides of the head, and the extra point stretches it into a peak
    // that falls back, away from the facing side. No hair is drawn under it.
    cairo_arc(cr, hx, headY - headR * 0.1, headR * 1.2, kPi * 0.9, kPi * 2.1);
    cairo_line_to(cr, hx + p.fx * 2 - p.fx * headR * 1.2, top - headR * 1.3);
    cairo_close_path(cr);
    setColour(cr, L.trim);
    cairo_fill(cr);
}

// The Captain's tricorn.
void PersonPainter::tricorn(double hx, double top) const {
    cairo_move_to(cr, hx - headR * 1.5, top + headR * 0.4);
    cairo_line_to(cr, hx, top - headR * 0.6);
    cairo_line_to(cr, hx + headR * 1.5, top + headR * 0.4);
    cairo_close_path(cr);
    setColour(cr, bp::deep);
    cairo_fill(cr);
}

// The Fisher's sou'wester.
void PersonPainter::sou(double hx, double top) const {
    cairo_save(cr);
    cairo_translate(cr, hx, top + headR * 0.5);
    cairo_scale(cr, headR * 1.7, headR * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, L.top);
    cairo_fill(cr);
    cairo_arc(cr, hx, top + headR * 0.45, headR * 0.95, kPi, 2 * kPi);
    setColour(cr, mix(L.top, amber, 0.3));
    cairo_fill(cr);
}

// The Elf's circlet.
void PersonPainter::circlet(double hx, double top) const {
    cairo_move_to(cr, hx - headR, top + headR * 0.5);
    cairo_curve_to(cr, hx - headR * 0.5, top + headR * 0.2, hx + headR * 0.5, top + headR * 0.2, hx + headR,
                   top + headR * 0.5);
    setColour(cr, gold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// No hat: only the Troll shows a tuft.
void PersonPainter::trollTuft(double hx, double top) const {
    // The Fairy has no hat either and also arrives here through the default case; the bulk test
    // keeps the tuft off her.
    if (L.bulk > 1.5) { // the Troll's tuft and tusks
        cairo_move_to(cr, hx - 2, top + 1);
        cairo_line_to(cr, hx - p.fx * 3, top - 5);
        cairo_line_to(cr, hx + 3, top + 1);
        setColour(cr, L.hair);
        cairo_fill(cr);
    }
}

// Picks the hat painter and gives it the head's top, one radius above its centre. It runs after
// the hair and ears so that the hat lies over both.
void PersonPainter::hat() const {
    const double hx = headX;
    const double top = headY - headR;
    switch (L.hat) {
    case Hat::Scarf:
        scarf(hx);
        break;
    case Hat::Helmet:
        helmet(hx, top);
        break;
    case Hat::Pointed:
        pointedHat(hx, top);
        break;
    case Hat::Hood:
        hood(hx, top);
        break;
    case Hat::Tricorn:
        tricorn(hx, top);
        break;
    case Hat::Sou:
        sou(hx, top);
        break;
    case Hat::Circlet:
        circlet(hx, top);
        break;
    default:
        trollTuft(hx, top);
        break;
    }
}

// Draws a person standing at (x, foot), posed.
void person(cairo_t* cr, double x, double foot, const Look& L, const Pose& p, bool castPose = false) {
    // The drawing order below is the depth order, back to front: wings, far arms, legs or clothes,
    // lute, head with hair, face, beard, ears and hat, then the near arms. A step moved elsewhere
    // ends up behind or in front of the wrong part.
    const PersonPainter f(cr, x, foot, L, p, castPose);
    cairo_save(cr);
    // The figure is collected in a group and painted once with the pose's alpha. Fading each part
    // by itself would let the overlapping limbs show through each other. The group also saves the
    // state, so the transform set below ends with it.
    cairo_push_group(cr);
    // Tilt and squash pivot on the point between the feet, so a leaning or shrinking figure keeps
    // its place on the ground.
    cairo_translate(cr, x, foot);
    cairo_rotate(cr, p.tilt);
    cairo_scale(cr, 1, p.squash);
    cairo_translate(cr, -x, -foot);
    // Shadow at the feet.
    softShadow(cr, x + 3, foot + 1, L.width * 0.8, 3.5, 0.45);
    if (L.wings)
        f.wings();
    // Far arm behind the body.
    const int far = p.fx > 0.2 ? -1 : 1;
    // From behind, both arms go under the body. In profile and on the diagonals, where side is
    // above 0.5, only the far one does, and the near one follows at the end. Facing the viewer,
    // both are left for the end.
    if (f.back) {
        f.arm(-1, false);
        f.arm(1, false);
    } else if (f.side > 0.5) {
        f.arm(far, false);
    }
    // A standing robe hides the legs and paints its own shoes, so drawing legs as well would
    // double the feet.
    if (!L.robe || p.sit)
        f.legs();
    if (L.robe)
        f.robe();
    else
        f.tunic();
    // Placed after the clothes and before the head and near arms, so that the arms reach over it.
    if (L.prop == Prop::Lute && !f.back) // the Elf's lute is held across the chest
        drawProp(cr, Prop::Lute, x + p.fx * 2 + 2 * f.s, f.sh + 8 * f.s, p, f.s, false);
    // Head.
    blob(cr, f.headX, f.headY, f.headR, f.headR * 1.02, L.skin, mix(L.skin, bp::dusk, 0.4));
    // Helmet and hood already cover the skull, and the Troll has only the tuft that comes with the
    // hat step.
    if (L.hat != Hat::Helmet && L.hat != Hat::Hood && !f.troll)
        f.hair();
    if (!f.back)
        f.face();
    if (L.beard && !f.back)
        f.beard();
    f.ears();
    f.hat();
    // Near arm(s) in front.
    if (!f.back) {
        if (f.side > 0.5)
            f.arm(-far, true);
        else {
            f.arm(-1, true);
            f.arm(1, true);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

// ---- Other bodies ----
void dragon(cairo_t* cr, double x, double foot, double fx, double fy, double t, double waveAmt) {
    // A sitting dragon: emerald scales, golden belly, wings folded (spread when waving).
    const bool back = fy < 0;
    // Sideways offsets are multiplied by this sign, so one drawing serves both directions. It does
    // not shrink with fx, which means the dragon always leans to one side, even when nearly facing
    // the viewer.
    const double dir = fx >= 0 ? 1 : -1;
    // Time enters through whole sine periods over t from 0 to 1, so the breathing, the tail and
    // the glow join up when the animation loops.
    const double breathe = std::sin(t * 2 * kPi) * 1.2;
    softShadow(cr, x + 6, foot, 34, 6, 0.5);
    const Rgb scale = hex(0x3f9a6a), dark = hex(0x1f4a4a), belly = hex(0xffd27a);
    // Tail curling round the feet.
    cairo_move_to(cr, x - dir * 12, foot - 6);
    cairo_curve_to(cr, x - dir * 40, foot - 2, x - dir * 44, foot - 24 + std::sin(t * 2 * kPi) * 4,
                   x - dir * 30, foot - 30 + std::sin(t * 2 * kPi) * 5);
    setColour(cr, dark);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, x - dir * 12, foot - 6);
    cairo_curve_to(cr, x - dir * 40, foot - 2, x - dir * 44, foot - 24 + std::sin(t * 2 * kPi) * 4,
                   x - dir * 30, foot - 30 + std::sin(t * 2 * kPi) * 5);
    setColour(cr, scale);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    // Wings.
    double spread = 0.35 + 0.65 * waveAmt;
    for (int k = -1; k <= 1; k += 2) {
        cairo_save(cr);
        cairo_translate(cr, x + k * 6, foot - 46);
        cairo_scale(cr, k * spread, 1);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 30, -30 - 6 * waveAmt);
        cairo_line_to(cr, 36, -4);
        cairo_curve_to(cr, 28, -2, 26, 6, 20, 8);
        cairo_curve_to(cr, 14, 8, 10, 12, 0, 12);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, mix(hex(0x6b4f9a), scale, 0.4), 0.95);
        cairo_fill_preserve(cr);
        setColour(cr, dark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Body.
    blob(cr, x, foot - 26 + breathe * 0.3, 18, 24 + breathe * 0.2, scale, dark);
    if (!back)
        blob(cr, x + dir * 2, foot - 22, 10, 17, belly, hex(0xb7862c));
    // Legs.
    for (int k = -1; k <= 1; k += 2) {
        blob(cr, x + k * 12, foot - 8, 7, 8, scale, dark);
        for (int c = -1; c <= 1; ++c) {
            cairo_arc(cr, x + k * 12 + c * 3, foot - 1, 1.3, 0, 2 * kPi);
            setColour(cr, warmWhite);
            cairo_fill(cr);
        }
    }
    // Neck and head.
    double hx = x + dir * 10 * std::abs(fx) + dir * 4, hy = foot - 62 + breathe;
    cairo_move_to(cr, x, foot - 40);
    cairo_curve_to(cr, x + dir * 2, foot - 54, hx - dir * 6, hy + 10, hx, hy);
    setColour(cr, dark);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, x, foot - 40);
    cairo_curve_to(cr, x + dir * 2, foot - 54, hx - dir * 6, hy + 10, hx, hy);
    setColour(cr, scale);
    cairo_set_line_width(cr, 9.5);
    cairo_stroke(cr);
    // Spines along the back.
    for (int i = 0; i < 5; ++i) {
        // Each spine sits 2 px further back and 7 px lower than the last, from 44 down to 16 px
        // above the ground.
        double sx = x - dir * (4 + i * 2), sy = foot - 44 + i * 7;
        cairo_move_to(cr, sx, sy - 3);
        cairo_line_to(cr, sx - dir * 5, sy);
        cairo_line_to(cr, sx, sy + 3);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    blob(cr, hx, hy, 11, 9, scale, dark);
    blob(cr, hx + dir * 9, hy + 3, 7, 5, mix(scale, belly, 0.2), dark); // snout
    for (int k = -1; k <= 1; k += 2) {                                  // horns
        cairo_move_to(cr, hx + k * 5 - dir * 2, hy - 7);
        cairo_line_to(cr, hx + k * 7 - dir * 8, hy - 17);
        cairo_line_to(cr, hx + k * 2 - dir * 2, hy - 8);
        setColour(cr, bp::parchment);
        cairo_fill(cr);
    }
    if (!back) {
        cairo_arc(cr, hx + dir * 4, hy - 2, 2.2, 0, 2 * kPi);
        setColour(cr, gold);
        cairo_fill(cr);
        cairo_arc(cr, hx + dir * 4.5, hy - 2, 1, 0, 2 * kPi);
        setColour(cr, bp::night);
        cairo_fill(cr);
        cairo_arc(cr, hx + dir * 14, hy + 2, 0.9, 0, 2 * kPi); // nostril
        setColour(cr, bp::night);
        cairo_fill(cr);
        glow(cr, hx + dir * 16, hy + 3, 4 + 2 * std::sin(t * 2 * kPi), amber, 0.35); // warm breath
    }
}

void donkey(cairo_t* cr, double x, double foot, double fx, double fy, double swing, double t) {
    const Rgb coat = hex(0x8e8aa0), dark = hex(0x5a566e), belly = hex(0xd8d4e0);
    softShadow(cr, x + 3, foot, 18, 4, 0.45);
    const double along = std::abs(fx), dir = fx >= 0 ? 1 : -1;
    // Half the body's length as it appears on screen: 18 px in profile, shrinking to 5 when the
    // donkey walks towards or away from the viewer.
    const double len = 13 * along + 5, by = foot - 15;
    // Legs at the four corners, swinging in diagonal pairs.
    for (int i = 0; i < 4; ++i) {
        // Legs 0 and 1 are the front pair, 2 and 3 the hind pair, and odd numbers are on the near
        // side in profile. Legs 0 and 3 share one phase and 1 and 2 the opposite one, which gives
        // the diagonal gait.
        double front = (i < 2) ? 1 : -1, sideK = (i % 2) ? 1 : -1;
        double ph = swing * ((i == 0 || i == 3) ? 1 : -1);
        double lx = x + dir * front * len * 0.7 + sideK * 3 * (1 - along) + fx * ph * 3;
        double ly = foot - std::max(0.0, ph) * 2 - (front * fy * 2) + sideK * along * 1.5 - 1.5;
        // The odd legs stand slightly lower in profile and take the coat colour; the even ones are
        // darker, so they read as the far side.
        limb(cr, lx, by + 2, lx, ly, 3, i % 2 ? coat : dark);
        cairo_rectangle(cr, lx - 1.5, ly - 1, 3, 2);
        setColour(cr, bp::inkBrown);
        cairo_fill(cr);
    }
    const bool headFront = fy >= 0;
    // Wrapped in a lambda because it is painted once, either before the body when the donkey turns
    // away or after it when it turns to the viewer.
    auto head = [&]() {
        double hx = x + dir * (len + 3) * along + 0, hy = by - 7 + fy * 4 + std::sin(t * 2 * kPi) * 0.8;
        blob(cr, hx, hy, 5, 6, coat, dark);
        blob(cr, hx + dir * 3 * along, hy + 4, 3.5, 3, belly, dark);
        for (int k = -1; k <= 1; k += 2) { // long ears
            cairo_save(cr);
            cairo_translate(cr, hx + k * 2.5, hy - 4);
            cairo_rotate(cr, k * 0.3 - dir * 0.3 * along + std::sin(t * 2 * kPi + k) * 0.1);
            cairo_scale(cr, 1.8, 6);
            cairo_arc(cr, 0, -0.8, 1, 0, 2 * kPi);
            cairo_restore(cr);
            setColour(cr, dark);
            cairo_fill(cr);
        }
        // Both eyes are drawn at one spot in full profile and 3 px apart from the front. The
        // diagonals that look away, with fy about -0.71, show none.
        if (fy > -0.5) {
            cairo_arc(cr, hx + dir * 2 * along - 1.5 * (1 - along), hy - 1, 0.9, 0, 2 * kPi);
            cairo_arc(cr, hx + dir * 2 * along + 1.5 * (1 - along), hy - 1, 0.9, 0, 2 * kPi);
            setColour(cr, bp::night);
            cairo_fill(cr);
        }
    };
    if (!headFront)
        head();
    blob(cr, x, by, len + 2, 8, coat, dark);
    // Saddlebags with the merchant's wares.
    blob(cr, x - dir * 2 * along, by - 1, 5, 5, hex(0xb07a45), bp::woodDark);
    cairo_arc(cr, x - dir * 2 * along, by - 6, 2.2, 0, 2 * kPi);
    setColour(cr, hex(0xd8343f));
    cairo_fill(cr);
    // Tail.
    cairo_move_to(cr, x - dir * (len + 1) * along, by - 2);
    cairo_line_to(cr, x - dir * (len + 4) * along + std::sin(t * 2 * kPi) * 1.5, by + 7);
    setColour(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (headFront)
        head();
}

void butterfly(cairo_t* cr, double x, double y, double fx, double fy, double flap, Rgb wing, Rgb spot) {
    glow(cr, x, y, 8, wing, 0.3);
    // Keeps a quarter of the wing width even at flap 0, so the closed wings stay visible and the
    // scale valid.
    const double open = 0.25 + 0.75 * flap;
    // Softens the heading to 30 percent of its real angle: flying right tilts the butterfly by 27
    // degrees instead of 90, and flying away from the viewer leaves it upright.
    const double angle = std::atan2(fx, -fy) * 0.3;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    for (int k = -1; k <= 1; k += 2) {
        cairo_save(cr);
        // The path is scaled and then released before the fill; the spots are placed with `open`
        // by hand so that they stay round while the wing narrows.
        cairo_scale(cr, k * open, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -8, 9, -6, 8, -1);
        cairo_curve_to(cr, 8, 2, 3, 1, 0, 0);
        cairo_curve_to(cr, 5, 2, 7, 6, 3, 6);
        cairo_curve_to(cr, 1, 6, 0, 3, 0, 0);
        cairo_restore(cr);
        setColour(cr, wing);
        cairo_fill(cr);
        cairo_arc(cr, k * 5 * open, -3.5, 1.3, 0, 2 * kPi);
        setColour(cr, spot);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 0, 4);
    setColour(cr, bp::inkBrown);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- Frames ----
int rowDirection(const char* anim, int rows, int row) {
    // Translates a sheet row into a compass step. Eight rows map straight through, four rows are
    // the diagonals 1, 3, 5 and 7, and any other count faces the viewer. The two-row animations
    // have their rows read as a variant by poseSpecial instead.
    if (rows == 8)
        return row;
    if (rows == 4)
        return 2 * row + 1;
    (void)anim;
    return 0;
}

// The dragon, the donkey and the butterflies, in direction d at time t of the animation.
void drawCreature(cairo_t* cr, int kind, const KindDecl& k, const std::string& name, int d, double t) {
    const double cx = k.frameW / 2.0, foot = k.frameH - kFootMargin;
    if (kind == 9) {
        // The dragon's wave has a single row, which would mean facing the viewer, so it is turned
        // to step 1. The wing spread then rises from 0 to its full width halfway and falls again.
        Pose f = facing(name == "Wave" ? 1 : d);
        double wave = name == "Wave" ? std::sin(t * kPi) : 0;
        dragon(cr, cx, foot, f.fx == 0 ? 0.5 : f.fx, f.fy, t, wave);
        return;
    }
    if (kind == 10) {
        Pose f = facing(d);
        double swing = name == "Walk" ? std::sin(t * 2 * kPi) : 0;
        donkey(cr, cx, foot, f.fx, f.fy, swing, t);
        return;
    }
    // Indexed by kind minus 11 without a check, so exactly the kinds 11 to 13 may reach this
    // point. Another creature needs its own branch above or longer tables.
    static const Rgb wings[3] = {hex(0xffb347), hex(0x9fd0ff), hex(0xf7a6c8)};
    static const Rgb spots[3] = {hex(0x6b4f9a), hex(0xfff3c4), hex(0x7a3fc8)};
    Pose f = facing(d);
    // In flight the wings close to the minimum on each cycle; at rest the flap stays between 0.2
    // and 1. Butterflies are placed around the middle of the frame, not on the foot line.
    double flap = name == "Walk" ? 0.5 + 0.5 * std::cos(t * 2 * kPi) : 0.6 + 0.4 * std::cos(t * 2 * kPi);
    double lift = name == "Walk" ? std::sin(t * 2 * kPi) * 1.5 : 0;
    butterfly(cr, cx, k.frameH / 2.0 + lift, f.fx, f.fy, flap, wings[kind - 11], spots[kind - 11]);
}

// The everyday animations: walking, standing, talking and waving; c is the cycle's sine.
void poseEveryday(Pose& p, int kind, const std::string& name, int frame, double t, double c) {
    // Names not handled here leave the pose untouched, and poseSpecial shares none of them, so
    // running both applies one branch at most.
    if (name == "Walk") {
        p.swing = c;
        // The absolute sine lifts the body twice per cycle, once for each step, by up to 1.3 px.
        p.bob = -std::abs(std::sin(t * 2 * kPi)) * 1.3;
        // Kind 5 is held 3 px above the ground in all her animations here, so switching from one
        // to another does not make her drop.
        if (kind == 5)
            p.bob = -3 + c * 1.5; // the fairy floats
    } else if (name == "Position") {
        if (kind == 5)
            p.bob = -3;
    } else if (name == "Stay") {
        p.bob = c * 0.5 + (kind == 5 ? -3 : 0);
        p.armR = 0.1 * c;
        p.armL = -0.1 * c;
    } else if (name == "Talk") {
        p.mouth = frame % 2 == 0;
        // Two periods over the animation. With eight frames the values are 0, 1, 0, -1 and then
        // the same again, so each half is a complete gesture and can loop alone as its own
        // sequence, with the hand between 0.15 and 0.55.
        double g = std::sin(t * 4 * kPi);
        if (frame < 4)
            p.raiseR = 0.35 + 0.2 * g;
        else
            p.raiseL = 0.35 + 0.2 * g;
        p.bob = (kind == 5 ? -3 : 0) + 0.4 * g;
    } else if (name == "Wave") {
        // Replaces the pose from the row, so it has to come before the other assignments in this
        // branch.
        p = facing(0);
        p.raiseR = 1.0;
        p.armR = 0.2;
        p.tilt = 0.05 * c;
        p.mouth = true;
        p.bob = (kind == 5 ? -3 : 0);
        // The hand waves: the raised arm sways.
        p.raiseR = 0.85 + 0.15 * c;
        // Swaying fx while fy stays 1 turns the head a little from side to side. It stays far
        // below 0.5, so person() keeps drawing both arms in front.
        p.fx = 0.15 * c;
    }
}

// The animations of one kind's work and magic: singing, farming, sitting, dancing,
// casting, teleporting and falling.
void poseSpecial(Pose& p, const std::string& name, int row, int frame, double t, double c) {
    if (name == "Sing") {
        p.mouth = frame % 2 == 0;
        p.tilt = 0.06 * c;
        p.armR = 0.7 + 0.25 * std::sin(t * 8 * kPi); // strumming
    } else if (name == "Farm") {
        // Turned to step 1 whatever the row says. Arms and tilt follow the same sine that drawHoe
        // gets, so the hands are highest when the hoe is up and the body leans most, 0.2 radians,
        // when it strikes.
        p = facing(1);
        p.crouch = 0.5 + 0.5 * c;
        p.raiseR = 0.5 + 0.5 * c;
        p.raiseL = 0.3 + 0.3 * c;
        p.tilt = 0.1 * (1 - c);
    } else if (name == "Sit") {
        p = facing(5);
        p.sit = true;
        p.bob = 0;
    } else if (name == "Dance") {
        // Each frame turns the dancer one compass step, so eight frames make a full turn. The hop
        // below peaks at 4 px on the odd frames, four hops per turn.
        int dd = frame % 8;
        p = facing(dd);
        p.swing = std::sin(t * 4 * kPi);
        p.bob = -std::abs(std::sin(t * 4 * kPi)) * 4;
        p.raiseL = 0.8;
        p.raiseR = 0.8;
    } else if (name == "Cast") {
        // Row 0 casts to the right and row 1 to the left. These steps look away from the viewer,
        // so fy is overwritten next: above -0.3 the figure counts as seen from the front and gets
        // its face.
        p = facing(row == 0 ? 3 : 5);
        p.fy = 0.2; // keep the face turned a little to the viewer
        // The arms climb over frames 0 to 4 in quarters and then stay up.
        double up = std::min(1.0, frame / 4.0);
        p.raiseR = up;
        p.raiseL = up * 0.8;
        // Starts on frame 5, once the arms are up, at 0.5, and peaks near 1 on frame 7. drawFrame
        // begins its sparkle on the same frame, so both numbers belong together.
        p.glowAmt = frame >= 5 ? 0.5 + 0.5 * std::sin((frame - 5) * 0.9) : 0;
    } else if (name == "Teleport") {
        // Row 0 fades out and row 1 back in. With ten frames, row 0 ends at alpha 0.1 and row 1
        // begins at 0. drawFrame repeats this formula for the glow, so a change has to be made in
        // both places.
        double v = row == 0 ? t : 1 - t;
        p.alpha = 1 - v;
        p.squash = 1 - 0.6 * v;
        p.raiseL = p.raiseR = 0.6;
    } else if (name == "Fall") {
        // Row 0 is the start of the fall, tilting a little further each frame to about 0.44
        // radians by the eighth. Row 1 starts from 0.4 and swings around it, so it can follow on
        // and loop.
        if (row == 0) {
            p.tilt = 0.5 * t;
            p.raiseL = 0.6 + 0.4 * c;
            p.raiseR = 0.6 - 0.4 * c;
            p.swing = c * 0.6;
        } else {
            p.tilt = 0.4 + 0.3 * c;
            p.raiseL = p.raiseR = 1.0;
            p.swing = c;
        }
    } else if (name == "WaterTeleport") {
        p.raiseL = p.raiseR = 0.4 + 0.3 * c;
    }
}

// Rising out of the lake: the figure clipped at the water line, rings around.
void drawWaterTeleport(cairo_t* cr, const KindDecl& k, const Look& L, const Pose& p, double t) {
    const double cx = k.frameW / 2.0, foot = k.frameH - kFootMargin;
    // The figure is fully up at five eighths of the animation, which with ten frames means from
    // frame 7 on, and the rest shows it standing in the water.
    double rise = std::min(1.0, t * 1.6);
    // The clip cuts everything below the water line, 4 px above the feet. The figure starts its
    // own height lower, which puts its head under that line. Restoring removes the clip, so the
    // rings drawn next are whole.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, k.frameW, foot - 4);
    cairo_clip(cr);
    person(cr, cx, foot + (1 - rise) * L.height, L, p);
    cairo_restore(cr);
    for (int i = 0; i < 2; ++i) {
        // The two rings run half a cycle apart. Each widens from 6 to 18 px and fades to nothing
        // as it does, so its jump back to the start is not seen.
        double r = std::fmod(t + i * 0.5, 1.0);
        cairo_save(cr);
        cairo_translate(cr, cx, foot - 4);
        cairo_scale(cr, 6 + 12 * r, 2 + 3 * r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, warmWhite, 0.7 * (1 - r));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The fisher's line, bobbing.
void drawFishingLine(cairo_t* cr, double cx, double foot, double c) {
    // Set from fixed offsets to the frame's centre and foot line, not from the hand, so a change
    // to the sitting pose or the rod does not carry over to it. The float moves 1 px up and down.
    cairo_move_to(cr, cx - 10, foot - 40);
    cairo_line_to(cr, cx - 16, foot - 8 + c);
    setColour(cr, warmWhite, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx - 16, foot - 8 + c, 1.5, 0, 2 * kPi);
    setColour(cr, hex(0xd8343f));
    cairo_fill(cr);
}

// The Merchant's hoe, chopping the soil.
void drawHoe(cairo_t* cr, double cx, double foot, double c) {
    // The hoe's foot travels from 8 px above the ground line at c = 1 down to 2 px at c = -1,
    // while the grip sinks by 10 px.
    double hx = cx + 9, hy = foot - 26 + 10 * (1 - c) * 0.5;
    cairo_move_to(cr, hx, hy - 10);
    cairo_line_to(cr, hx + 4, foot - 2 - 6 * (0.5 + 0.5 * c));
    setColour(cr, bp::woodLight);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Draws one cell of a sheet in frame coordinates. The row gives a facing, the two pose functions
// adjust it, and the figure follows, with extras before it when they belong behind and after it
// when they belong in front.
void drawFrame(cairo_t* cr, int kind, const KindDecl& k, const AnimDecl& a, int row, int frame) {
    const double cx = k.frameW / 2.0, foot = k.frameH - kFootMargin;
    // Runs from 0 up to but not including 1, so eight frames end at 0.875 and the next step is
    // frame 0 again. A cyclic animation therefore has no doubled frame at the seam.
    const double t = double(frame) / a.frames;
    const std::string name = a.name;
    int d = rowDirection(a.name, a.rows, row);
    // Has to come before lookOf, which would give the creatures the Mage's look.
    if (kind >= 9) {
        drawCreature(cr, kind, k, name, d, t);
        return;
    }
    const Look L = lookOf(kind);
    Pose p = facing(d);
    const double c = std::sin(t * 2 * kPi);
    poseEveryday(p, kind, name, frame, t, c);
    poseSpecial(p, name, row, frame, t, c);
    // Painted before the figure so that the light lies behind it, and strongest when the figure is
    // nearly gone.
    if (name == "Teleport") {
        double v = row == 0 ? t : 1 - t;
        glow(cr, cx, foot - L.height * 0.5, 16 + 6 * v, hex(0x9fe0ff), 0.5 * v + 0.1);
    }
    if (name == "WaterTeleport") {
        drawWaterTeleport(cr, k, L, p, t);
        return;
    }
    if (name == "Sit" && kind == 7) {
        person(cr, cx, foot, L, p);
        drawFishingLine(cr, cx, foot, c);
        return;
    }
    if (name == "Farm" && kind == 0) {
        person(cr, cx, foot, L, p);
        drawHoe(cr, cx, foot, c);
        return;
    }
    person(cr, cx, foot, L, p, name == "Cast");
    // The sparkle is 10 px to the side the Mage casts to and 6 px above his height, and its size
    // steps through three values from frame to frame.
    if (name == "Cast" && frame >= 5) {
        double sx = cx + (row == 0 ? 10 : -10), sy = foot - L.height - 6;
        sparkle(cr, sx, sy, 3 + (frame % 3) * 1.5, warmWhite, 0.9, frame * 0.4);
    }
}

} // namespace

// The kind must be a valid index into cast(), as it is not checked, and neither are the row and
// frame. An animation name the kind does not declare draws nothing and reports nothing.
void drawDweller(cairo_t* cr, int kind, const char* anim, int row, int frame) {
    const KindDecl& k = cast()[size_t(kind)];
    for (const AnimDecl& a : k.anims)
        if (std::string(a.name) == anim) {
            drawFrame(cr, kind, k, a, row, frame);
            return;
        }
}

namespace {

// Makes sure a decimal point is present: 30 becomes "30.0" and 2.5 stays as it is. Suited to small
// values like the speeds and rates here, since %g changes to an exponent from a million upwards.
std::string fmtNumber(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    std::string s = b;
    if (s.find('.') == std::string::npos)
        s += ".0";
    return s;
}

std::string dwellersIni() {
    std::string s = "// The land's characters: walking speed (px/s), the offset from the feet to the centre\n"
                    "// of the sprite, the portrait, and every animation with its timing. Each animation\n"
                    "// named here has its picture gfx/land/dwellers/NN-Kind_Anim.png with one row per\n"
                    "// facing (8 for Walk and Position, 4 diagonals for Stay, Talk and Sing).\n\n";
    // Written out by hand, unlike the blocks for the kinds, which are built from the table below.
    s += "Globals {\n"
         "  TalkPause 100\n  TalkMinDistance 40\n  TalkMaxDistance 70\n"
         "  MinPhrases 3\n  MaxPhrases 5\n  MinSentences 3\n  MaxSentences 5\n"
         "  MageBadLuck 25\n  ElfSingDuration 3\n  MinWaveInterval 5\n  SalutePause 1000\n"
         "  MinStayIdleTime 350\n  MaxStayIdleTime 2500\n"
         "  KaravellaPortStayTime 12\n  KaravellaVoyageTime 160\n"
         "  DonkeyMinDistance 40\n  DonkeyMaxDistance 65\n  ButterflyStayFPS 5\n"
         "  IncomeKnightFrequency 60\n  IncomeCaptainLuck 30\n  IncomeDwarfLuck 5\n"
         "  DayTime 900\n  PlotWavePeriod 25\n";
    // Incomes "gold, ruby, sapphire, emerald, diamond": small gifts (a whole land pays about
    // 400 gold a day, a sixth of a won level), since every day is lived to its end, watched
    // or not; the levels stay the main source (see the economy note in 10-general.ini). The
    // caravel brings a sapphire from each voyage, so the sapphires the late structures ask
    // for still come once the levels pay emeralds; a diamond at the mine door is rare.
    s += "  IncomeMerchantMarket \"3, 0, 0, 0, 0\"\n  IncomeMerchantField \"5, 0, 0, 0, 0\"\n"
         "  IncomeMerchantCastle \"3, 0, 0, 0, 0\"\n  IncomeTrollBridge \"2, 0, 0, 0, 0\"\n"
         "  IncomeKnight \"3, 0, 0, 0, 0\"\n  IncomeElfSing \"2, 0, 0, 0, 0\"\n"
         "  IncomeCaptain \"10, 0, 1, 0, 0\"\n  IncomeDwarfMine \"4, 0, 0, 0, 0\"\n"
         "  IncomeDwarfDoor \"2, 0, 0, 0, 0\"\n  IncomeMage \"2, 1, 0, 0, 0\"\n}\n\n";
    // One block per kind in table order. A talking kind's line comes out as: Talk { FPS 8.0  anim0
    // "0-3"  anim1 "4-7"  anim2 "0-1, 4-5" }.
    for (const KindDecl& k : cast()) {
        s += std::string(k.name) + " {\n";
        s += "  Speed " + fmtNumber(k.speed) + "\n";
        s += "  CoordShiftX 0\n";
        // The feet lie half the frame height minus the margin below the sprite's centre, hence the
        // negative sign. The Merchant's 56 px frame gives -(28 - 6) = -22. The halving is in whole
        // pixels, so an odd height would be rounded down.
        s += "  CoordShiftY " + std::to_string(-(k.frameH / 2 - kFootMargin)) + "\n";
        // An empty name starts with the terminator, so silent kinds get no TalkAnim line at all.
        if (*k.talkAnim)
            s += std::string("  TalkAnim ") + k.talkAnim + "\n";
        // The message window's portrait: the character facing the player, waving when
        // it can; the still frame serves where a picture cannot move.
        bool waves = false;
        for (const AnimDecl& a : k.anims)
            waves = waves || std::string(a.name) == "Wave";
        // Relies on every kind declaring Stay, as all of them do now. It is also the fallback for
        // the moving portrait of kinds without Wave, such as the Captain and the donkey.
        s += "  Preview \"Stay 0 0\"\n";
        s += std::string("  PreviewAnim \"") + (waves ? "Wave" : "Stay") + " 0\"\n";
        s += "  Anim {\n    FrameWidth " + std::to_string(k.frameW) + "\n    FrameHeight " +
             std::to_string(k.frameH) + "\n";
        for (const AnimDecl& a : k.anims) {
            s += std::string("    ") + a.name + " { FPS " + fmtNumber(a.fps);
            // The lists are quoted because they may contain commas and spaces, and numbered from 0
            // in the order of the table.
            for (size_t i = 0; i < a.sequences.size(); ++i)
                s += "  anim" + std::to_string(i) + " \"" + a.sequences[i] + "\"";
            s += " }\n";
        }
        s += "  }\n}\n\n";
    }
    return s;
}

// Paints every sheet, writes the pictures and the ini from the same table, then lays out a contact
// sheet for each kind from the pictures still in memory.
void generate(const Context& ctx) {
    board::Pictures pics;
    int kind = 0;
    for (const KindDecl& k : cast()) {
        for (const AnimDecl& a : k.anims) {
            char rel[128];
            // Numbers start at 1 while kinds start at 0, so the first file is
            // 01-Merchant_Walk.png. This has to agree with the naming described in the ini's
            // header comment.
            std::snprintf(rel, sizeof rel, "gfx/land/dwellers/%02d-%s_%s.png", kind + 1, k.name, a.name);
            // The sheet painter calls back with column and then row, while drawFrame takes row
            // before frame, so the two are swapped on purpose: columns are frames and rows are
            // facings.
            board::addPicture(
                pics, rel,
                board::drawSheet(a.frames, a.rows, k.frameW, k.frameH,
                                 [&](cairo_t* cr, int c, int r) { drawFrame(cr, kind, k, a, r, c); }),
                "", k.frameW, k.frameH);
        }
        ++kind;
    }
    board::writePictures(ctx, pics, kFragment, 6);
    writeUtf16(ctx, "system/Dwellers.ini", dwellersIni());

    // Contact sheets, one per kind: every sheet of the kind on a meadow tile.
    std::filesystem::path out = ctx.out;
    // An output path that ends in a separator has an empty filename, and its parent is only the
    // same folder without the separator. Taking that off first puts the sheets folder beside the
    // output folder in both cases: out/ and out lead to the same place.
    if (out.filename().empty())
        out = out.parent_path();
    std::filesystem::path dir = out.parent_path() / "sheets";
    std::filesystem::create_directories(dir);
    // Index of the current kind's first picture. It relies on pics holding one entry per
    // animation, in table order, as the loop above added them.
    size_t first = 0;
    for (const KindDecl& k : cast()) {
        const size_t n = k.anims.size();
        int y = 10, x = 10, rowH = 0;
        const int W = 1400;
        // Positions are worked out in a first pass because the canvas height is only known once
        // all sheets have been placed. The second pass reads them by the same index.
        std::vector<std::pair<int, int>> at;
        for (size_t i = first; i < first + n; ++i) {
            const auto& p = pics[i];
            // Wraps to a new row when a sheet at double size would cross the right margin. The 18
            // px added between rows leave room for the caption, whose baseline is 11 px under the
            // picture.
            if (x + 2 * p.image->width > W - 10) {
                x = 10;
                y += rowH + 18;
                rowH = 0;
            }
            at.push_back({x, y});
            x += 2 * p.image->width + 12;
            rowH = std::max(rowH, 2 * p.image->height);
        }
        Canvas sheet(W, y + rowH + 20);
        setColour(sheet.cr, hex(0x3a5a48));
        cairo_paint(sheet.cr);
        for (size_t i = 0; i < n; ++i) {
            const auto& p = pics[first + i];
            cairo_save(sheet.cr);
            cairo_translate(sheet.cr, at[i].first, at[i].second);
            cairo_scale(sheet.cr, 2, 2);
            cairo_set_source_surface(sheet.cr, p.image->surface, 0, 0);
            cairo_paint(sheet.cr);
            // Ends the double scale before the caption, so that the text keeps its own size and
            // uses canvas coordinates.
            cairo_restore(sheet.cr);
            cairo_move_to(sheet.cr, at[i].first, at[i].second + 2 * p.image->height + 11);
            cairo_set_font_size(sheet.cr, 9);
            setColour(sheet.cr, hex(0xfff3c4));
            std::string name = p.rel.substr(p.rel.rfind('/') + 1);
            cairo_show_text(sheet.cr, name.c_str());
        }
        // Pending drawing has to reach the surface before it is written out.
        cairo_surface_flush(sheet.surface);
        cairo_surface_write_to_png(sheet.surface,
                                   (dir / ("land_dweller_" + std::string(k.name) + ".png")).c_str());
        // Steps past this kind's pictures; without it the next kind would show the same ones
        // again.
        first += n;
    }
}

// Built during static initialisation, which hands the generator over under this name; nothing else
// in the file calls generate.
Generator reg("land_dwellers", &generate);

} // namespace
} // namespace contentgen::land
