#pragma once
// The services widgets draw with, built once for the test program over the build's
// game folder with a device that records instead of drawing; and recorders for what
// widgets report.
#include "content/SoundEffect.h"
#include "ui/GUISoundSink.h"
#include "ui/mGUIWidgetEventListener.h"

#include <string>
#include <vector>

namespace lv {
class FakeDeviceBackend;
class GameSettings;
} // namespace lv

namespace lv::test {

// Null when the game folder has no content.
FakeDeviceBackend* uiDevice();
GameSettings& uiSettings();
bool uiContentLoaded();

// Every event as one line: "click 3", "value 2 0.50", "enter 1", "leave 1".
class ListenerJournal : public mGUIWidgetEventListener {
public:
    void onClick(int32_t id) override;
    void onValueChanged(int32_t id, float value) override;
    void onEnter(int32_t id) override;
    void onLeave(int32_t id) override;
    std::vector<std::string> lines;
};

// Installed while it lives.
class SoundJournal : public GUISoundSink {
public:
    SoundJournal();
    ~SoundJournal() override;
    void play(SoundEffect effect) override { played.push_back(effect); }
    std::vector<SoundEffect> played;
};

// Overrides one game.ini text key while it lives.
class SettingOverride {
public:
    SettingOverride(const std::u16string& key, const std::u16string& value);
    ~SettingOverride();

private:
    std::u16string key_;
    std::u16string old_;
    bool had_;
};

} // namespace lv::test
