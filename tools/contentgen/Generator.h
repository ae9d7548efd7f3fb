#pragma once
// Every part of the content pack is a generator that registers itself by name and
// writes its files through the Output helpers. Generators run in parallel, so each
// one writes only its own files and keeps no shared mutable state.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

struct Context {
    std::filesystem::path out;     // the game folder
    std::filesystem::path content; // content/ sources
};

using GeneratorFn = void (*)(const Context&);

struct Generator {
    Generator(const char* name, GeneratorFn fn);
};

// Deterministic random numbers: the same seed gives the same content on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n > 0 ? int(next() % uint64_t(n)) : 0; }

private:
    uint64_t state_;
};

// Files. Paths are relative to the game folder, with '/'. Folders are created as needed.
// PNGs are 8-bit RGBA (or RGB when `alpha` is false), un-premultiplied from Cairo's ARGB32.
// `level` is zlib's: 9 packs flat art best; painterly pictures full of noise gain little
// from it and cost many times the time.
void writePng(const Context& ctx, const std::string& rel, cairo_surface_t* surface, bool alpha = true,
              int level = 9);
void writeJpeg(const Context& ctx, const std::string& rel, cairo_surface_t* surface, int quality = 88);
// UTF-8 source text written as UTF-16LE with a byte-order mark.
void writeUtf16(const Context& ctx, const std::string& rel, const std::string& utf8);
void writeBytes(const Context& ctx, const std::string& rel, const std::vector<uint8_t>& bytes);
std::string readSource(const Context& ctx, const std::string& rel); // from content/

// A Cairo image surface with its context, freed together.
struct Canvas {
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_surface_t* surface;
    cairo_t* cr;
    int width, height;
};

[[noreturn]] void fail(const std::string& message);

} // namespace contentgen
