// Every sound decodes as Ogg Vorbis, the game finds each name it plays, the music is long
// enough and joins end to start without a jump, and the shared freeze sound ends with
// the freeze animation.
#include "content/ContentPack.h"

#include "content/SoundEffect.h"
#include "data/GameSettings.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace lv::contenttest {
namespace {

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> left; // first channel
    double seconds() const { return rate ? double(left.size()) / double(rate) : 0; }
};

Decoded decode(const std::filesystem::path& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) {
            d.ok = !d.left.empty();
            break;
        }
        if (n < 0)
            break;
        d.left.insert(d.left.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return d;
}

std::filesystem::path soundPath(const std::string& name) {
    return gameDir() / "sound" / (name + ".ogg");
}

// Names of the level tracks the game would load: track01, track02, ... up to the first gap.
std::vector<std::string> levelTracks() {
    std::vector<std::string> names;
    for (int i = 1;; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "track%02d", i);
        if (!std::filesystem::exists(soundPath(name)))
            return names;
        names.push_back(name);
    }
}

// A loop clicks when the step from its last sample back to its first is larger than any
// step inside the sound.
void expectSeamless(const std::string& name, const Decoded& d) {
    ASSERT_GT(d.left.size(), 2u) << name;
    float largest = 0;
    for (size_t i = 1; i < d.left.size(); ++i)
        largest = std::max(largest, std::fabs(d.left[i] - d.left[i - 1]));
    EXPECT_LE(std::fabs(d.left.front() - d.left.back()), largest) << name << " jumps where it loops";
}

TEST(SoundFiles, EverySoundDecodesAsOggVorbis) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const auto& path : filesUnder("sound")) {
        EXPECT_EQ(path.extension(), ".ogg") << path;
        Decoded d = decode(path);
        EXPECT_TRUE(d.ok) << path << " does not decode";
        EXPECT_TRUE(d.channels == 1 || d.channels == 2) << path;
        EXPECT_EQ(d.rate, 44100) << path;
    }
}

TEST(SoundFiles, EveryEffectTheGamePlaysExists) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const char16_t* effect : kSoundEffectNames) {
        const std::string name = toUtf8(effect);
        EXPECT_TRUE(std::filesystem::exists(soundPath(name))) << name;
    }
}

TEST(SoundFiles, MusicIsLongAndLoopsWithoutAJump) {
    LV_SKIP_WITHOUT_CONTENT();
    std::vector<std::string> music = levelTracks();
    // A level draws a track other than the last one played: two are the least for any music.
    EXPECT_GE(music.size(), 2u);
    music.push_back("menu");
    for (const std::string& name : music) {
        Decoded d = decode(soundPath(name));
        ASSERT_TRUE(d.ok) << name;
        EXPECT_GE(d.seconds(), 60.0) << name;
        expectSeamless(name, d);
    }
}

TEST(SoundFiles, AmbienceLoopsWithoutAJump) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const char* name : {"water", "rain"}) {
        Decoded d = decode(soundPath(name));
        ASSERT_TRUE(d.ok) << name;
        expectSeamless(name, d);
    }
}

TEST(SoundFiles, FreezeSoundEndsWithTheFreezeAnimation) {
    LV_SKIP_WITHOUT_CONTENT();
    setGameFolder(gameDir());
    GameSettings settings(GameSettings::NoFile{});
    settings.readFile(u"system\\game.ini");
    Decoded d = decode(soundPath("freeze"));
    ASSERT_TRUE(d.ok);
    EXPECT_LE(d.seconds() * 1000, double(settings.get(Setting::Freeze_Appear_Time)));
}

} // namespace
} // namespace lv::contenttest
