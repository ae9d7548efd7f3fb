#include "graphics/ContentList.h"

#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <filesystem>

namespace lv {
namespace {

constexpr const char16_t* kSizes[3] = {u"small", u"medium", u"big"};

constexpr const char16_t* kFirstStructures[10] = {u"Village",   u"WoodenBridge", u"Fort", u"Forest",
                                                  u"Galera",    u"Lake",         u"Mine", u"GoldPot",
                                                  u"MageHouse", u"DragonRock"};
constexpr const char16_t* kSecondStructures[10] = {u"Market",     u"StoneBridge", u"Castle", u"BigTree",
                                                   u"Karavella",  u"Lily",        u"Door",   u"SkyCastle",
                                                   u"MageTowers", u"DragonCave"};
constexpr const char16_t* kLandAnimations[24] = {u"ocean",
                                                 u"water_fall",
                                                 u"waterfall_lake",
                                                 u"river_lake",
                                                 u"sunflowers",
                                                 u"cast_cloud",
                                                 u"leaf",
                                                 u"fish",
                                                 u"waves",
                                                 u"flag",
                                                 u"treasure_shine",
                                                 u"cast_salute",
                                                 u"cast_portal",
                                                 u"splash",
                                                 u"KaravellaTurn",
                                                 u"KaravellaDepart",
                                                 u"MineWheel",
                                                 u"notes",
                                                 u"CaptainStay",
                                                 u"CaptainWheel",
                                                 u"quest_sign",
                                                 u"salute_rain",
                                                 u"salute_sphere_big",
                                                 u"salute_sphere_small"};
constexpr const char16_t* kDwellers[kDwellerKinds] = {
    u"Merchant", u"Troll", u"Knight", u"Elf",    u"Captain",    u"Fairy",      u"Dwarf",
    u"Fisher",   u"Mage",  u"Dragon", u"Donkey", u"butterfly1", u"butterfly2", u"butterfly3"};
constexpr const char16_t* kDwellerAnims[kDwellerAnimations] = {
    u"Walk",  u"Stay", u"Position", u"Wave",          u"Talk", u"Farm", u"Sit",
    u"Dance", u"Cast", u"Teleport", u"WaterTeleport", u"Sing", u"Fall", u"Look"};
constexpr const char16_t* kHiders[16] = {
    u"00-Underground", u"00-Strawberries",    u"00-LakeHider",       u"hider_dock",
    u"hider_rock",     u"hider_mine",         u"hider_balcony",      u"hider_market",
    u"hider_root",     u"hider_stonebridge",  u"hider_stub",         u"hider_treesclose",
    u"hider_treesfar", u"hider_woodenbridge", u"10-DragonRockHider", u"04a-BigTreeBottom"};
// The interface list; its first two names are ids 6 and 7, the rest 396..433.
constexpr const char16_t* kInterface[40] = {u"loading_bar",
                                            u"loading_base",
                                            u"but_question",
                                            u"window_small",
                                            u"window_medium",
                                            u"window_big",
                                            u"window_huge",
                                            u"button",
                                            u"but_big",
                                            u"but_small",
                                            u"chplayer_border_goblet",
                                            u"chplayer_but",
                                            u"chplayer_goblet",
                                            u"enter_name_place",
                                            u"mmenu_border",
                                            u"mmenu_adventure",
                                            u"mmenu_options",
                                            u"mmenu_quickplay",
                                            u"mmenu_exit",
                                            u"window_resources",
                                            u"checkbox",
                                            u"selected_name",
                                            u"slider",
                                            u"slider_path",
                                            u"structure_border",
                                            u"gmenu_buts",
                                            u"window_tiny",
                                            u"window_tiny_glow",
                                            u"page_counter",
                                            u"medals",
                                            u"small_awards",
                                            u"small_awards_shaded",
                                            u"lock",
                                            u"longest_line",
                                            u"ingame_border",
                                            u"ingame_but",
                                            u"ingame_timer_empty",
                                            u"ingame_timer_full",
                                            u"ingame_timer_alert",
                                            u"sorter"};
constexpr const char16_t* kBuyMarkers[4] = {u"buy_cooper", u"buy_gold", u"buy_silver", u"interface_shining"};
constexpr const char16_t* kAppearExplode[8] = {
    u"spheres_small_appear",   u"spheres_medium_appear", u"spheres_big_appear",     u"spheres_small_explode",
    u"spheres_medium_explode", u"spheres_big_explode",   u"obstacle_explode_small", u"obstacle_explode_big"};

struct FontRow {
    const char16_t* name;
    int textureId;
    uint32_t colour;
};
constexpr FontRow kFonts[8] = {{u"InGameFont", 3, 0xFF000000},
                               {u"InGameFontBig", 2, 0xFFFFFFFF},
                               {u"BuildMenuResourcesFont", 3, 0xFFF0F00F},
                               {u"BuildMenuInsufResourcesFont", 3, 0xFFF00F0F},
                               {u"BuildMenuTextFont", 3, 0xFFFFFFFF},
                               {u"EditorGUIFont", 4, 0xFF000000},
                               {u"ButtonFont", 3, 0xFF000000},
                               {u"GlowFont", 5, 0xFFFFFFFF}};

std::u16string fmt(const char16_t* format, const char16_t* a) {
    return formatU16(format, a);
}

const std::u16string* settingText(const std::u16string& key) {
    const GameSettings* settings = GameSettings::instance();
    return settings ? settings->getText(key) : nullptr;
}

// Two integers, width then height; false when the key does not exist.
bool frameSizeKey(const std::u16string& key, uint32_t& w, uint32_t& h) {
    const std::u16string* text = settingText(key);
    w = h = 0;
    if (!text)
        return false;
    int32_t v[2] = {0, 0};
    scanInts(*text, v, 2);
    w = v[0] > 0 ? uint32_t(v[0]) : 0;
    h = v[1] > 0 ? uint32_t(v[1]) : 0;
    return true;
}

bool contentExists(const std::u16string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolveContentPath(path), ec);
}

ResourceDefinition texture(std::u16string path) {
    ResourceDefinition d;
    d.kind = HandleKind::Texture;
    d.name = std::move(path);
    return d;
}

ResourceDefinition animation(std::u16string path, uint32_t w, uint32_t h, bool single) {
    ResourceDefinition d;
    d.kind = HandleKind::Animation;
    d.name = std::move(path);
    d.frameWidth = w;
    d.frameHeight = h;
    d.singleTexture = single;
    return d;
}

ResourceDefinition square(std::u16string path, Setting side, bool single) {
    int32_t s = setting(side);
    uint32_t v = s > 0 ? uint32_t(s) : 0;
    return animation(std::move(path), v, v, single);
}

// Animation when the key exists, texture otherwise.
ResourceDefinition animationOrTexture(std::u16string path, const std::u16string& key, bool single) {
    uint32_t w, h;
    if (frameSizeKey(key, w, h))
        return animation(std::move(path), w, h, single);
    return texture(std::move(path));
}

// (a): logged, created with frame size 0 so that its load fails.
ResourceDefinition keyedOrZero(std::u16string path, const std::u16string& key, bool single) {
    uint32_t w, h;
    if (!frameSizeKey(key, w, h))
        logFormat(u"game.ini - param %s not found", key.c_str());
    return animation(std::move(path), w, h, single);
}

// (b): logged, no handle, start-up fails.
ResourceDefinition keyedOrMissing(std::u16string path, const std::u16string& key, bool single, bool& ok) {
    uint32_t w, h;
    if (!frameSizeKey(key, w, h)) {
        logFormat(u"%s - unknown frame size. Param %s not found in game.ini", path.c_str(), key.c_str());
        ok = false;
        ResourceDefinition none;
        none.name = std::move(path); // named, for whoever explains the failure
        return none;
    }
    return animation(std::move(path), w, h, single);
}

// The .png file, else the .jpg one, else nothing.
ResourceDefinition optionalLogo(const char16_t* stem) {
    std::u16string png = fmt(u"gfx\\logos\\%s.png", stem);
    if (contentExists(png))
        return texture(png);
    std::u16string jpg = fmt(u"gfx\\logos\\%s.jpg", stem);
    if (contentExists(jpg))
        return texture(jpg);
    return {};
}

} // namespace

const char16_t* dwellerName(int kind) {
    return kind >= 0 && kind < kDwellerKinds ? kDwellers[kind] : u"";
}
const char16_t* dwellerAnimationName(int animation) {
    return animation >= 0 && animation < kDwellerAnimations ? kDwellerAnims[animation] : u"";
}
int dwellerResourceId(int kind, int animation) {
    return 183 + kDwellerAnimations * kind + animation;
}

uint32_t ContentList::defaultFontColour(int fontId) {
    return kFonts[fontId - kFirstFontId].colour;
}
int ContentList::fontTextureId(int fontId) {
    return kFonts[fontId - kFirstFontId].textureId;
}
const char16_t* ContentList::fontName(int fontId) {
    return kFonts[fontId - kFirstFontId].name;
}

ContentList::ContentList(bool editorMode, const DwellerPictures* dwellers)
    : editorMode_(editorMode), dwellers_(dwellers) {}

ResourceDefinition ContentList::defineFont(int id) const {
    const FontRow& row = kFonts[id - kFirstFontId];
    ResourceDefinition d;
    d.kind = HandleKind::Font;
    d.name = row.name;
    d.fontTextureId = row.textureId;
    d.fontColour = row.colour;
    const std::u16string* text = settingText(row.name);
    if (!text)
        return d;
    int32_t rgb[3] = {0, 0, 0};
    if (scanInts(*text, rgb, 3) < 3)
        return d; // unreadable: keep the default like a missing key
    bool clamped = false;
    for (int32_t& c : rgb) {
        if (c < 0 || c > 255) {
            c = c < 0 ? 0 : 255;
            clamped = true;
        }
    }
    if (clamped)
        logFormat(u"Font %s: invalid color param", row.name);
    d.fontColour = 0xFF000000u + uint32_t(rgb[0]) * 65536u + uint32_t(rgb[1]) * 256u + uint32_t(rgb[2]);
    return d;
}

ResourceDefinition ContentList::defineDweller(int id, bool& ok) const {
    (void)ok; // a missing block only leaves the character without pictures
    const int kind = (id - 183) / kDwellerAnimations;
    const int anim = (id - 183) % kDwellerAnimations;
    static const DwellerPictureInfo kNone{};
    const DwellerPictureInfo& info = dwellers_ ? (*dwellers_)[kind] : kNone;
    if (anim == 0) {
        if (!info.blockFound)
            logFormat(u"Missing block '%s' in Dwellers.ini", kDwellers[kind]);
        else if (!info.animFound)
            logFormat(u"Missing block 'Anim' in block %s", kDwellers[kind]);
    }
    if (!info.blockFound || !info.animFound || !info.hasAnimation[anim])
        return {};
    return animation(formatU16(u"gfx\\land\\dwellers\\%02u-%s_%s.png", unsigned(kind + 1), kDwellers[kind],
                               kDwellerAnims[anim]),
                     info.frameWidth, info.frameHeight, false);
}

ResourceDefinition ContentList::define(int id, bool& ok) const {
    const bool game = !editorMode_;
    if (id <= 0 || id >= kResourceSlots)
        return {};
    if (id == 1)
        return texture(u"gfx\\interface\\cursor.png");
    if (id >= 2 && id <= 5) {
        constexpr const char16_t* fonts[4] = {u"font0", u"font1", u"font2", u"font1_glow"};
        return texture(fmt(u"gfx\\interface\\%s.png", fonts[id - 2]));
    }
    if (id == 6 || id == 7)
        return animationOrTexture(fmt(u"gfx\\interface\\%s.png", kInterface[id - 6]), kInterface[id - 6],
                                  false);
    if (id >= kFirstFontId && id <= kLastFontId)
        return defineFont(id);
    if (id == 16)
        return optionalLogo(u"company_splash");
    if (id == 17)
        return optionalLogo(u"partner_splash");
    if (id == 18)
        return texture(u"gfx\\logos\\GameLogo.png");
    if (id == 19)
        return texture(u"gfx\\logos\\black.png");
    if (id >= 20 && id <= 28)
        return texture(formatU16(u"gfx\\backgrounds\\background%u.jpg", unsigned(id - 19)));
    if (id == 29)
        return optionalLogo(u"partner_logo");
    if (id == 30)
        return optionalLogo(u"company_logo");
    if (id == 31)
        return texture(u"gfx\\elements\\line_variant.png");
    if (id == 32)
        return texture(u"gfx\\elements\\line_selected.png");
    if (id >= 33 && id <= 35)
        return texture(fmt(u"gfx\\elements\\active_%s.png", kSizes[id - 33]));
    if (id >= 36 && id <= 38)
        return texture(fmt(u"gfx\\elements\\selected_%s.png", kSizes[id - 36]));
    if (id >= 39 && id <= 41)
        return texture(fmt(u"gfx\\elements\\spheres_%s_shadow.png", kSizes[id - 39]));
    if (id >= 42 && id <= 44) {
        constexpr Setting sides[3] = {Setting::SmallSphereSize, Setting::MediumSphereSize,
                                      Setting::BigSphereSize};
        return square(fmt(u"gfx\\elements\\spheres_%s.png", kSizes[id - 42]), sides[id - 42], id != 44);
    }
    if (id >= 45 && id <= 47)
        return editorMode_ ? texture(fmt(u"gfx\\editor\\random_%s.png", kSizes[id - 45]))
                           : ResourceDefinition{};
    if (id >= 48 && id <= 50) {
        constexpr Setting sides[3] = {Setting::SmallSphereSize, Setting::MediumSphereSize,
                                      Setting::BigSphereSize};
        return square(fmt(u"gfx\\elements\\rims_%s.png", kSizes[id - 48]), sides[id - 48], true);
    }
    if (id >= 51 && id <= 53) {
        constexpr Setting sides[3] = {Setting::ShineAlwaysSmallSize, Setting::ShineAlwaysMediumSize,
                                      Setting::ShineAlwaysBigSize};
        return square(fmt(u"gfx\\elements\\shine_always_%s.png", kSizes[id - 51]), sides[id - 51], false);
    }
    if (id >= 54 && id <= 56) {
        constexpr Setting sides[3] = {Setting::ShineOnceSmallSize, Setting::ShineOnceMediumSize,
                                      Setting::ShineOnceBigSize};
        return square(fmt(u"gfx\\elements\\shine_once_%s.png", kSizes[id - 54]), sides[id - 54], false);
    }
    if (id >= 57 && id <= 59) {
        std::u16string key = fmt(u"freeze_appear_%s_size", kSizes[id - 57]);
        uint32_t w, h;
        if (!frameSizeKey(key, w, h)) {
            logFormat(u"%s - not found in game.ini", key.c_str());
            ok = false;
            ResourceDefinition none;
            none.name = fmt(u"gfx\\elements\\freeze_appear_%s.png", kSizes[id - 57]);
            return none;
        }
        return animation(fmt(u"gfx\\elements\\freeze_appear_%s.png", kSizes[id - 57]), w, h, true);
    }
    if (id >= 60 && id <= 62) {
        uint32_t w, h;
        if (!frameSizeKey(fmt(u"freeze_disappear_%s_size", kSizes[id - 60]), w, h))
            return {};
        return animation(fmt(u"gfx\\elements\\freeze_disappear_%s.png", kSizes[id - 60]), w, h, false);
    }
    if (id == 63)
        return texture(u"gfx\\elements\\obstacle0.png");
    if (id == 64)
        return square(u"gfx\\elements\\obstacle1.png", Setting::Obstacle1Size, true);
    if (id == 65)
        return square(u"gfx\\elements\\obstacle2.png", Setting::Obstacle2Size, true);
    if (id == 66)
        return keyedOrZero(u"gfx\\elements\\bonuses.png", u"bonuses", true);
    if (id >= 67 && id <= 69)
        return keyedOrZero(fmt(u"gfx\\elements\\bonuses_appear_%s.png", kSizes[id - 67]),
                           fmt(u"bonuses_appear_%s", kSizes[id - 67]), false);
    if (id >= 70 && id <= 72)
        return keyedOrZero(fmt(u"gfx\\elements\\bonuses_light_%s.png", kSizes[id - 70]),
                           fmt(u"bonuses_light_%s", kSizes[id - 70]), false);
    if (id == 73)
        return texture(u"gfx\\elements\\bonus_spread_wave.png");
    if (id == 74)
        return keyedOrZero(u"gfx\\elements\\bonus_unfreeze_disappear.png", u"bonus_unfreeze_disappear",
                           false);
    if (id == 75)
        return keyedOrZero(u"gfx\\elements\\bonus_time_explode.png", u"bonus_time_explode", false);
    if (id == 76)
        return keyedOrZero(u"gfx\\elements\\bonus_time_dust.png", u"bonus_time_dust", true);
    if (id == 77)
        return texture(u"gfx\\elements\\bonus_explosion_element.png");
    if (id == 78)
        return keyedOrZero(u"gfx\\elements\\bonus_boost_activate.png", u"bonus_boost_activate", false);
    if (id >= 79 && id <= 81)
        return texture(fmt(u"gfx\\elements\\bonus_sphere_%s.png", kSizes[id - 79]));
    if (id >= 82 && id <= 89)
        return keyedOrMissing(fmt(u"gfx\\elements\\%s.png", kAppearExplode[id - 82]), kAppearExplode[id - 82],
                              false, ok);
    if (id >= 90 && id <= 108) {
        if (!game)
            return {};
        constexpr uint32_t sides[3] = {8, 10, 12};
        if (id <= 92)
            return animation(fmt(u"gfx\\preview\\spheres_%s.png", kSizes[id - 90]), sides[id - 90],
                             sides[id - 90], true);
        if (id <= 95)
            return animation(fmt(u"gfx\\preview\\gold_%s.png", kSizes[id - 93]), sides[id - 93],
                             sides[id - 93], true);
        if (id <= 98)
            return animation(fmt(u"gfx\\preview\\silver_%s.png", kSizes[id - 96]), sides[id - 96],
                             sides[id - 96], true);
        if (id <= 101)
            return texture(formatU16(u"gfx\\preview\\obstacle%u.png", unsigned(id - 99)));
        if (id == 102)
            return animation(u"gfx\\preview\\bonuses.png", 8, 8, true);
        if (id <= 105)
            return texture(fmt(u"gfx\\preview\\bonus_sphere_%s.png", kSizes[id - 103]));
        return texture(fmt(u"gfx\\preview\\freeze_%s.png", kSizes[id - 106]));
    }
    if (id == 109)
        return keyedOrZero(u"gfx\\elements\\salute.png", u"salute", true);
    if (id == 110)
        return animation(u"gfx\\interface\\cursor_mouse.png", 22, 31, false);
    if (id == 111)
        return animation(u"gfx\\interface\\tutorial_arrow.png", 35, 35, false);
    if (id == 112)
        return texture(u"gfx\\interface\\cursor_virtual.png");
    if (id == 113)
        return keyedOrZero(u"gfx\\interface\\coin.png", u"coin", true);
    if (id == 114)
        return keyedOrZero(u"gfx\\interface\\gems.png", u"gems", true);
    if (id == 115) {
        uint32_t w, h;
        frameSizeKey(u"gems", w, h); // the missing key was reported with id 114
        return animation(u"gfx\\interface\\gems_shaded.png", w, h, true);
    }
    if (id == 116)
        return keyedOrZero(u"gfx\\interface\\gems_big.png", u"gems_big", true);
    if (id == 117)
        return keyedOrZero(u"gfx\\interface\\gems_appear.png", u"gems_appear", false);
    if (id == 118)
        return keyedOrZero(u"gfx\\interface\\gems_dust.png", u"gems_dust", true);
    if (id >= kFirstLandId && id <= kLastLandId && !game)
        return {};
    if (id >= 119 && id <= 158) {
        const int group = (id - 119) / 10;
        const int k = (id - 119) % 10;
        const char16_t* name = group < 2 ? kFirstStructures[k] : kSecondStructures[k];
        const unsigned number = unsigned(k + 1);
        switch (group) {
        case 0:
            return animationOrTexture(formatU16(u"gfx\\land\\structures\\%02u-%s.png", number, name),
                                      fmt(u"%s_frameSize", name), false);
        case 1:
            return texture(formatU16(u"gfx\\interface\\s%02u-%s.png", number, name));
        case 2:
            return animationOrTexture(formatU16(u"gfx\\land\\structures\\%02ua-%s.png", number, name),
                                      fmt(u"%s_frameSize", name), false);
        default:
            return texture(formatU16(u"gfx\\interface\\s%02ua-%s.png", number, name));
        }
    }
    if (id >= 159 && id <= 182) {
        const char16_t* name = kLandAnimations[id - 159];
        const bool single = id == 169 || id == 182; // treasure_shine, salute_sphere_small
        return keyedOrMissing(fmt(u"gfx\\land\\structures\\%s.png", name), name, single, ok);
    }
    if (id >= 183 && id <= 378)
        return defineDweller(id, ok);
    if (id >= 379 && id <= 394)
        return texture(fmt(u"gfx\\land\\structures\\%s.png", kHiders[id - 379]));
    if (id == 395)
        return texture(u"gfx\\land\\structures\\salute_rocket.png");
    if (id >= 396 && id <= 433) {
        const char16_t* name = kInterface[id - 396 + 2];
        return animationOrTexture(fmt(u"gfx\\interface\\%s.png", name), name, id != 431);
    }
    if (id >= 434 && id <= 437)
        return keyedOrMissing(fmt(u"gfx\\interface\\%s.png", kBuyMarkers[id - 434]), kBuyMarkers[id - 434],
                              true, ok);
    if (id == 438)
        return editorMode_ ? texture(u"gfx\\editor\\none_rim.png") : ResourceDefinition{};
    return {}; // 439..444: level previews, filled on demand
}

std::u16string fontParamsKey(const std::u16string& imagePath, std::u16string* strippedName) {
    // Split on either separator: stored names use backslashes whatever the platform.
    size_t slash = imagePath.find_last_of(u"\\/");
    std::u16string file = slash == std::u16string::npos ? imagePath : imagePath.substr(slash + 1);
    if (strippedName)
        *strippedName = file;
    if (file.size() < 4 || file[file.size() - 4] != u'.')
        return {};
    return file.substr(0, file.size() - 4) + u"_params";
}

} // namespace lv
