/*
 * Numbers the sound effects and ties each number to a file name. A SoundEffect value indexes
 * kSoundEffectNames directly, so the enum and the array must keep the same order:
 * TeleportDisappear is 11, and entry 11 is "teleport_disappear".
 */
#pragma once
// The 39 sound effects by index; the names are the file names "sound\<name>.ogg".
#include <cstdint>

namespace lv {

// The explicit values also allow arithmetic on the index: a dweller of kind 3 clicks with 14 + 3 =
// 17, ClickElf. Inserting a value inside that run would shift the later kinds to wrong sounds.
enum class SoundEffect : uint32_t {
    TestVolume = 0,
    Water = 1,
    Donkey = 2,
    Farm = 3,
    Income = 4,
    Knight = 5,
    Elf = 6,
    Karavel = 7,
    Splash = 8,
    Rain = 9,
    Salute = 10,
    TeleportDisappear = 11,
    TeleportAppear = 12,
    BasicStructure = 13,
    ClickMerchant = 14, // 14 + dweller kind 0-9
    ClickTroll = 15,
    ClickKnight = 16,
    ClickElf = 17,
    ClickCaptain = 18,
    ClickFairy = 19,
    ClickDwarf = 20,
    ClickKing = 21,
    ClickMage = 22,
    ClickDragon = 23,
    MouseOverButton = 24,
    ClickButton = 25,
    ChainComplete = 26,
    SelectBall = 27,
    AddBall = 28,
    Gem = 29,
    BarrierDamage = 30,
    Freeze = 31,
    Explosion = 32,
    Boost = 33,
    Time = 34,
    Time2 = 35,
    Unfreeze = 36,
    BonusPulse = 37,
    Color = 38,
};

// Must grow with the enum and the names. Set too high, it leaves null names at the end of the
// array; set too low, the array no longer compiles.
inline constexpr uint32_t kSoundEffectCount = 39;

inline constexpr const char16_t* kSoundEffectNames[kSoundEffectCount] = {
    u"test_volume",  u"water",         u"donkey",         u"farm",
    u"income",       u"knight",        u"elf",            u"karavel",
    u"splash",       u"rain",          u"salute",         u"teleport_disappear",
    u"teleport_appear", u"basic_structure", u"click_merchant", u"click_troll",
    u"click_knight", u"click_elf",     u"click_captain",  u"click_fairy",
    u"click_dwarf",  u"click_king",    u"click_mage",     u"click_dragon",
    u"mouse_over_button", u"click_button", u"chain_complete", u"select_ball",
    u"add_ball",     u"gem",           u"barrier_damage", u"freeze",
    u"explosion",    u"boost",         u"time",           u"time_2",
    u"unfreeze",     u"bonus_pulse",   u"color",
};

} // namespace lv
