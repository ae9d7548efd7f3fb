/*
 * Stands in for a real mixer by appending each request to a vector or raising a counter, so a test
 * can compare what arrived and in what order. A sample's number is its index in the load list,
 * which lets a test trace a played or stopped number back to its path. Tests set the result
 * fields, such as the missing files, the open result and the length, before the calls that use
 * them. Nothing is locked, so threads sharing one instance need their own ordering.
 */
#pragma once
// A mixer that records what the sound manager asks of it. Files exist unless listed as
// missing; samples are numbered in load order.
#include "audio/MixerBackend.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace lv::test {

class FakeMixer : public MixerBackend {
public:
    struct Load {
        std::u16string path;
        SampleKind kind;
    };
    struct Play {
        int sample;
        bool loop;
        int group;
        int priority;
        uint32_t volume;
        size_t loadsBefore; // samples loaded when it started
    };
    struct Volume {
        int target; // channel or group
        uint32_t volume;
    };

    int openResult = 0;
    std::string error = "device busy";
    // Four tracks unless a test says otherwise.
    std::set<std::u16string> missing = {u"sound\\track05.ogg"};
    uint32_t length = 1234;
    // Effects and beeps draw from the same counter, so their channel numbers follow each other
    // across both kinds.
    int nextChannel = 0;

    std::vector<Load> loads;
    std::vector<Play> plays;
    std::vector<int> stoppedSamples;
    std::vector<int> stoppedGroups;
    std::vector<Volume> channelVolumes;
    std::vector<Volume> groupVolumes;
    std::vector<bool> pauses;
    std::vector<uint32_t> beeps; // their volumes
    int opens = 0;
    int closes = 0;
    int lengthQueries = 0;

    // Every call after open, whatever it was.
    size_t callsAfterOpen() const {
        // Opens are left out of the sum, so a manager whose open failed can be checked for a total
        // of zero.
        return loads.size() + plays.size() + stoppedSamples.size() + stoppedGroups.size() +
               channelVolumes.size() + groupVolumes.size() + pauses.size() + beeps.size() + size_t(closes) +
               size_t(lengthQueries);
    }
    const std::u16string& pathOf(int sample) const { return loads.at(size_t(sample)).path; }

    int open() override {
        ++opens;
        return openResult;
    }
    void close() override { ++closes; }
    int loadSample(std::u16string_view path, SampleKind kind) override {
        // The cap ends a caller that loads numbered files until one fails, even when a test lists
        // no track as missing.
        if (missing.count(std::u16string(path)) || loads.size() > 1000)
            return kMixerSampleBad;
        loads.push_back({std::u16string(path), kind});
        return int(loads.size() - 1);
    }
    int play(int sample, bool loop, int group, int priority, uint32_t volume) override {
        // The load count is stored with the play, so a test can prove afterwards that a sound
        // didn't start before loading was complete.
        plays.push_back({sample, loop, group, priority, volume, loads.size()});
        // Music gets a fixed channel number far from the effect channels and leaves the counter
        // alone, so the first effect gets 0 even after music has started.
        return group == kMusicGroup ? 1000 : nextChannel++;
    }
    void stopSample(int sample) override { stoppedSamples.push_back(sample); }
    void setChannelVolume(int channel, uint32_t volume) override {
        channelVolumes.push_back({channel, volume});
    }
    void setGroupVolume(int group, uint32_t volume) override { groupVolumes.push_back({group, volume}); }
    void stopGroup(int group) override { stoppedGroups.push_back(group); }
    void pause(bool paused) override { pauses.push_back(paused); }
    uint32_t lengthMs(int) override {
        ++lengthQueries;
        return length;
    }
    int beep(uint32_t volume) override {
        beeps.push_back(volume);
        return nextChannel++;
    }
    std::string errorText() const override { return error; }
};

} // namespace lv::test
