/*
 * Runs the quick play level chooser: one window holds six level slots around a records panel, and
 * pages of levels are turned through it. activate() takes the starting level from
 * QuickplayLevelContext and creates the widgets; the raw widget pointers kept as members point
 * into that window and are cleared in deactivate(). Most of the display follows from page_ and
 * selected_: levelAt() turns a slot on the current page into a level index, so a change of either
 * must be followed by showPage() or refreshDetails(). Mouse, keyboard and button events end in
 * selectSlot() or onClick(), and a won level starts through starter_.
 */
#include "screens/quickplay/GameStateQuickPlay.h"

// Sections: icon and text helpers; state queries; activation and the panel; pictures,
// locks and awards; details and paging; selection and starting; input; frame and
// deactivation; pointer targets.

#include "audio/SoundManager.h"
#include "contexts/BackgroundBag.h"
#include "contexts/QuickplayLevelContext.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/AnimatedSprite2D.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "screens/quickplay/LevelPreview.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIFocusArea.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"

#include <cmath>

namespace lv {
namespace {

constexpr uint32_t kLayerBase = 13;
// Also the base of the level backgrounds: showFallback() adds the level's background number to it,
// so background 3 is content id 23.
constexpr int kBackground = 20;
constexpr int kPageCounter = 422;
constexpr int kMedals = 423;
constexpr int kSmallAwards = 424;
constexpr int kSmallAwardsShaded = 425;
constexpr int kLock = 426;
constexpr int kLongestLine = 427;
constexpr int kWindowTinyGlow = 421;
// Midway between the two columns of slots: (108 + 692) / 2 = 400.
constexpr float kPanelX = 400.0f;
// Share of a level background the fallback picture shows: the board's part.
constexpr float kFallbackU = 0.85333335f;
constexpr float kLockedCaptionDrop = 40.0f;

float iconFps() {
    return float(setting(Setting::Resources_Animation_FPS));
}

// An animated registry row wrapped in a widget that fades it in; null picture when the
// animation is missing (the widget is then refused by the window).
std::unique_ptr<mGUIStaticSprite> fadingIcon(GUIWindow& w, int animationId, int32_t row, float x, float y) {
    std::unique_ptr<Sprite2D> sprite;
    const GameContentProvider* content = GameContentProvider::instance();
    const FrameGrid* grid = content ? content->grid(animationId) : nullptr;
    if (grid && row >= 0 && uint32_t(row) < grid->rows)
        sprite = std::make_unique<AnimatedSprite2D>(x, y, row, w.layerBase(), *grid, iconFps(),
                                                    SequenceOrder::PingPong);
    return mGUIStaticSprite::adopt(w, std::move(sprite));
}

std::unique_ptr<mGUIStaticSprite> resourceIcon(GUIWindow& w, uint32_t kind, float x, float y) {
    // Kind 0 is the coin and the later kinds are rows of the gem sheet, shifted down by one: kind
    // 3 shows gem row 2.
    return kind == 0 ? fadingIcon(w, uires::kCoin, 0, x, y)
                     : fadingIcon(w, uires::kGems, int32_t(kind - 1), x, y);
}

// "by" with its first "$Player" replaced by the holder's name.
std::u16string holderText(uint32_t player) {
    std::u16string by = title(u"by");
    // The cut is made on the template, before the name goes in, so the finished text may still be
    // longer than 127 characters. A "$Player" that straddles the cut is no longer found and stays
    // unreplaced.
    if (by.size() > 127)
        by.resize(127);
    const UserProfileManager* profiles = UserProfileManager::instance();
    const std::u16string name = profiles ? profiles->getPlayerName(player) : std::u16string();
    const size_t at = by.find(u"$Player");
    if (at != std::u16string::npos)
        by.replace(at, 7, name);
    return by;
}

uint32_t currentPlayer() {
    const UserProfileManager* profiles = UserProfileManager::instance();
    return profiles ? profiles->currentPlayer() : 0;
}

} // namespace

GameStateQuickPlay::GameStateQuickPlay(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateQuickPlay), host_(host), services_(services) {
    setMaxFps(70.0f);
    // The default starter captures this, so it must not be copied out to something that outlives
    // the screen. It hands ownership of a new level context to the host; setLevelStarter()
    // replaces it as a whole.
    starter_ = [this](uint32_t level) {
        host_.startLevel(std::make_unique<QuickplayLevelContext>(host_, services_, int32_t(level)));
    };
}

GameStateQuickPlay::~GameStateQuickPlay() = default;

bool GameStateQuickPlay::isDone(uint32_t level) const {
    const LevelsSequence* sequence = LevelsSequence::instance();
    // Without a LevelsSequence no level counts as won, so all slots are locked and nothing can be
    // started from here.
    return sequence && sequence->isDone(level);
}

bool GameStateQuickPlay::slotLocked(uint32_t slot) const {
    return !isDone(levelAt(slot));
}

const std::u16string& GameStateQuickPlay::pageText() const {
    // The functions return references, so a static empty string stands in when the text widget
    // does not exist, as before activate() and after deactivate().
    static const std::u16string empty;
    return pageText_ ? pageText_->text() : empty;
}

const std::u16string& GameStateQuickPlay::rowText(uint32_t row) const {
    static const std::u16string empty;
    return row < kAwardRows && rows_[row].text ? rows_[row].text->text() : empty;
}

bool GameStateQuickPlay::playableLookShown() const {
    return playLook_ && !playLook_->hidden();
}

// Activation -------------------------------------------------------------------------

void GameStateQuickPlay::activate(GameState* previous) {
    const LevelsDatabase* database = LevelsDatabase::instance();
    // The selection is a level index split into page and slot: 14 gives page 14 / 6 = 2 and slot
    // 14 % 6 = 2. A negative value turns into a huge unsigned one, lands far past the last page
    // and is caught by the check below.
    const uint32_t selection = uint32_t(QuickplayLevelContext::selection());
    pageCount_ = pagesFor(database ? database->count() : 0);
    selected_ = selection % kSlots;
    page_ = selection / kSlots;
    // This also catches a level on the incomplete last page, which pagesFor() does not count: with
    // 20 records there are 3 pages, so level 18 would be page 3 and falls back to the first slot
    // of page 0.
    if (page_ >= pageCount_) {
        logFormat(u"GameStateQuickPlay::activate() - invalid startup selected level index: %u", selection);
        selected_ = 0;
        page_ = 0;
    }
    // The selection is used up here, so the next activation starts at level 0 unless somebody sets
    // it again.
    QuickplayLevelContext::setSelection(0);

    window_ = windows_.push(std::make_unique<GUIWindow>(this, kLayerBase));
    buildPanel();
    GUIWindow* w = window_;
    for (uint32_t s = 0; s < kSlots; ++s) {
        if (mGUIStaticSprite* frame = w->accepted(
                w->add(mGUIStaticSprite::centred(*w, uires::kWindowTiny, kSlotX[s], kSlotY[s])))) {
            // First in the keyboard's order: Tab and the arrows walk the pictures, then
            // the buttons.
            w->add<mGUIFocusArea>(frame->left(), frame->top(), frame->right(), frame->bottom())
                .setId(kFirstSlotArea + int32_t(s));
        }
        w->add(mGUIParticleSystem::windowShine(*w, kSlotX[s], kSlotY[s], WindowSize::Tiny));
        showPicture(s, true);
    }
    glow_ = w->accepted(
        w->add(mGUIStaticSprite::centred(*w, kWindowTinyGlow, kSlotX[selected_], kSlotY[selected_])));
    addButtons();
    for (uint32_t s = 0; s < kSlots; ++s) {
        buildAwards(s);
        addLock(s);
    }
    // Has to come after buildPanel() and addButtons(): it fills the rows and switches between the
    // two Play looks, which both exist only from then on.
    refreshDetails();
    // Coming from the main menu the music is left as it is; deactivate() mirrors this by not
    // stopping it on the way back there.
    if (!previous || previous->id() != GameStateId::GameStateMainMenu)
        if (SoundManager* sound = SoundManager::instance())
            sound->startMenuMusic();
}

void GameStateQuickPlay::buildPanel() {
    GUIWindow* w = window_;
    const int textFont = uires::kBuildMenuTextFont;
    w->add(mGUIStaticSprite::centred(*w, kPageCounter, kPanelX, 42.0f));
    pageText_ = w->accepted(w->add<mGUIStaticText>(
        kPanelX, 42.0f, textFont, formatU16(u"%s %u/%u", title(u"page").c_str(), page_ + 1, pageCount_)));
    w->add(mGUIStaticSprite::centred(*w, uires::kWindowMedium, kPanelX, 296.0f));
    w->add(mGUIParticleSystem::windowShine(*w, kPanelX, 296.0f, WindowSize::Medium));
    levelText_ = w->accepted(
        w->add<mGUIStaticText>(kPanelX, 105.0f, textFont, formatU16(u"%s %u", title(u"Level").c_str(), 0u)));
    bestTimeTitle_ = w->accepted(w->add<mGUIStaticText>(kPanelX, 132.0f, textFont, title(u"BestTime")));

    // Row numbers are shared with refreshDetails(): 0 to 2 are the best times, 3 to 7 the
    // collected resources, 8 the longest chain. Each row returns its height and y moves on by that
    // plus a correction. With rows 26 high the medals stand at 160, 183 and 206, and the next
    // heading at 206 + 26 + 13 = 245.
    float y = 160.0f;
    for (uint32_t i = 0; i < 3; ++i) {
        // The medal sheet runs the other way from the records: the first time takes row 2 and the
        // third takes row 0. buildAwards() uses the same mapping.
        const float h = addAwardRow(i, fadingIcon(*w, kMedals, int32_t(2 - i), kPanelX, y), y);
        y += i < 2 ? h - 3.0f : h + 13.0f;
    }
    w->add<mGUIStaticText>(kPanelX, y, textFont, title(u"QuickplayBestCollected"));
    y += 25.0f;
    for (uint32_t k = 0; k < 5; ++k) {
        const float h = addAwardRow(3 + k, resourceIcon(*w, k, kPanelX, y), y);
        y += k < 4 ? h - 4.0f : h + 6.0f;
    }
    w->add<mGUIStaticText>(kPanelX, y, textFont, title(u"LongestChain"));
    y += 25.0f;
    addAwardRow(8, fadingIcon(*w, kLongestLine, 0, kPanelX, y), y);
}

// The icon sits left of its centred text; the text starts as "." so that the first
// refresh moves the icon by half the width change.
float GameStateQuickPlay::addAwardRow(uint32_t row, std::unique_ptr<mGUIStaticSprite> icon, float y) {
    GUIWindow* w = window_;
    AwardRow& r = rows_[row];
    // Starting from a clean row drops the carried fraction and pointers of an earlier window,
    // which would otherwise offset the first move in setRowText().
    r = AwardRow{};
    const float iconX = icon && icon->isValid() ? icon->sprite()->x() : kPanelX;
    const float iconY = icon && icon->isValid() ? icon->sprite()->y() : y;
    r.text = w->accepted(w->add<mGUIStaticText>(iconX, iconY, uires::kBuildMenuTextFont, u"."));
    r.width = r.text ? r.text->mesh().width() : 0.0f;
    if (icon && icon->isValid()) {
        const float hw = icon->sprite()->halfWidth(), hh = icon->sprite()->halfHeight();
        // Leaves 8 pixels between the icon's right edge and the text's left end. With a text 4
        // wide and an icon of half width 10 the icon moves trunc(2 + 10 + 8) = 20 pixels to the
        // left.
        icon->moveBy(-int(std::trunc(r.width / 2.0f + hw + 8.0f)), 0);
        r.icon = &w->add(std::move(icon));
        return std::trunc(2.0f * hh + 0.5f) + 2.0f;
    }
    // A row without an icon is as high as a line of its font, so the rows below still move down.
    const Font* font = gui::font(uires::kBuildMenuTextFont);
    return font ? float(font->cellHeight()) : 0.0f;
}

void GameStateQuickPlay::addButtons() {
    GUIWindow* w = window_;
    const GameSettings* settings = GameSettings::instance();
    // Positions and caption offsets come from the settings by key; without settings every button
    // is placed at 0, 0.
    auto pair = [settings](const char16_t* key) {
        return settings ? settings->getFloatPair(key) : std::pair<float, float>{0.0f, 0.0f};
    };
    auto button = [&](int32_t id, int sheet, uint32_t row, const char16_t* place, const char16_t* caption,
                      const char16_t* offsetKey) {
        const auto at = pair(place);
        const auto offset = pair(offsetKey);
        mGUIButtonEx& b = w->add<mGUIButtonEx>(sheet, row, at.first, at.second, uires::kButtonFont,
                                               title(caption), offset.first, offset.second);
        b.setId(id);
        return w->accepted(b);
    };
    button(kMainMenuButton, uires::kGameMenuButtons, 3, u"quickplay_btnMainMenu", u"quickplay_mainmenu",
           u"quickplay_btnMainMenu_captionOffs");
    previous_ = button(kPreviousButton, uires::kButBig, 0, u"quickplay_btnPrevious", u"quickplay_previous",
                       u"quickplay_btnPrevious_captionOffs");
    next_ = button(kNextButton, uires::kButBig, 0, u"quickplay_btnNext", u"quickplay_next",
                   u"quickplay_btnNext_captionOffs");
    refreshPaging();
    // Two buttons with the same id and place make up the one Play button, one for a won level and
    // one for a locked level. One of them is hidden at a time, and refreshDetails() swaps them.
    // Both report kPlayButton, which is why onClick() checks the level again.
    playLook_ = button(kPlayButton, uires::kGameMenuButtons, 0, u"quickplay_btnPlay", u"quickplay_play",
                       u"quickplay_btnPlay_captionOffs");
    lockedLook_ = button(kPlayButton, uires::kGameMenuButtons, 3, u"quickplay_btnPlay", u"quickplay_play",
                         u"quickplay_btnPlay_captionOffs");
    if (lockedLook_)
        lockedLook_->setHidden(true);
    // Enter plays the chosen level, Escape goes back to the title screen.
    w->setKeyActions(kPlayButton, kMainMenuButton);
}

// Pictures ---------------------------------------------------------------------------

void GameStateQuickPlay::showPicture(uint32_t slot, bool fresh) {
    GUIWindow* w = window_;
    const float x = kSlotX[slot], y = kSlotY[slot];
    // Loading may replace the slot's texture: the picture must not keep pointing at the old one.
    if (!fresh && pictures_[slot] && pictures_[slot]->sprite())
        pictures_[slot]->sprite()->setFrame(TextureFrame{});
    // With fresh set, the slot gets a new picture widget; on a page turn the existing one is given
    // another frame. Either way the slot's preview is loaded into its own texture id,
    // kPreviewTextureBase + slot, so a page turn reuses the same six ids.
    const bool loaded = LoadLevelPreview(services_, slot, levelAt(slot));
    const GameContentProvider* content = GameContentProvider::instance();
    const TextureFrame* preview =
        loaded && content ? content->frame(kPreviewTextureBase + int(slot)) : nullptr;
    // A fresh picture is set up first and joins the window after its caption.
    std::unique_ptr<mGUIStaticSprite> picture;
    if (fresh) {
        picture = preview ? mGUIStaticSprite::centred(*w, kPreviewTextureBase + int(slot), x - 12.0f, y)
                          : mGUIStaticSprite::centred(*w, kBackground, x - 11.0f, y);
        if (!picture->isValid())
            picture.reset();
        // The pointer is stored before the window owns the widget, because showFallback() below
        // reaches the sprite through pictures_. Until the widget is added, the local unique_ptr
        // keeps it alive.
        pictures_[slot] = picture.get();
    }
    Sprite2D* sprite = pictures_[slot] ? pictures_[slot]->sprite() : nullptr;
    if (preview && sprite) {
        sprite->setFrame(*preview);
        float hw = 0.0f, hh = 0.0f;
        Sprite2D::naturalHalfSize(*preview, hw, hh);
        sprite->setHalfSize(hw, hh);
        sprite->setPosition(gui::snapCentre(x - 12.0f, hw), gui::snapCentre(y, hh));
        sprite->rebuildVertices();
        // A real preview carries no caption, and slotHasPreview() relies on this: a null caption
        // is what it reports as a preview. A caption left over from the previous page must
        // therefore go.
        if (captions_[slot]) {
            w->removeWidget(captions_[slot]);
            captions_[slot] = nullptr;
        }
    } else {
        showFallback(slot);
    }
    if (sprite) {
        // Pictures appear at once: alpha is set to full and the fade is stopped, so a page turn
        // does not blend in.
        sprite->setColour(sprite->colour() | 0xFF000000u);
        sprite->setFadeSpeed(0.0f);
    }
    // The answer of accepted() replaces the early pointer, so pictures_ refers to the widget as
    // the window holds it.
    if (picture)
        pictures_[slot] = w->accepted(w->add(std::move(picture)));
    // Pictures use ids 0 to 5, just below kMainMenuButton at 6. More slots would run into the
    // button ids, and removing or clicking by id would then hit the wrong widget.
    if (pictures_[slot])
        pictures_[slot]->setId(int32_t(slot));
}

// The board part of the level's background, with the level number over it.
void GameStateQuickPlay::showFallback(uint32_t slot) {
    GUIWindow* w = window_;
    const uint32_t level = levelAt(slot);
    const float x = kSlotX[slot], y = kSlotY[slot];
    const GameContentProvider* content = GameContentProvider::instance();
    const int background = kBackground + services_.backgrounds.of(level);
    const TextureFrame* frame = content ? content->frame(background) : nullptr;
    if (Sprite2D* sprite = pictures_[slot] ? pictures_[slot]->sprite() : nullptr; sprite && frame) {
        TextureFrame part = *frame;
        // The share is taken of the used part of the texture, not of its full width: with uMax
        // 0.78125 the right edge becomes 0.8533 * 0.78125, about 0.667. Without a texture the
        // frame's own u1 serves as the limit.
        const float uMax = frame->texture ? frame->texture->uMax() : frame->u1;
        part.u0 = 0.0f;
        part.u1 = kFallbackU * uMax;
        sprite->setFrame(part);
        sprite->setHalfSize(64.0f, 60.0f);
        sprite->setPosition(x - 11.0f, y);
        sprite->rebuildVertices();
    }
    const std::u16string caption = formatU16(u"%s %u", title(u"Level").c_str(), level + 1);
    // A locked level's lock sits on the picture's centre: its caption goes under the lock.
    const float captionY = std::trunc(y) + (isDone(level) ? 0.0f : kLockedCaptionDrop);
    if (captions_[slot]) {
        // The caption's height depends on whether the level is won: slot 0 has it at 141 when won
        // and at 181 when locked. If the height is unchanged the text is replaced in place;
        // otherwise the widget is removed and built anew. Both values come from the same
        // expression, so comparing them exactly works.
        if (captionYs_[slot] == captionY) {
            captions_[slot]->setText(caption);
            return;
        }
        w->removeWidget(captions_[slot]);
        captions_[slot] = nullptr;
    }
    captionYs_[slot] = captionY;
    captions_[slot] = w->accepted(
        w->add<mGUIStaticText>(std::trunc(x) - 12.0f, captionY, uires::kInGameFontBig, caption, 0.5f));
}

void GameStateQuickPlay::addLock(uint32_t slot) {
    if (isDone(levelAt(slot)))
        return;
    GUIWindow* w = window_;
    // All locks share one id, which lets showPage() remove them together without keeping pointers
    // to them.
    w->add(mGUIStaticSprite::centred(*w, kLock, kSlotX[slot] - 12.0f, kSlotY[slot])).setId(kLockIcon);
}

// Awards -----------------------------------------------------------------------------

void GameStateQuickPlay::buildAwards(uint32_t slot) {
    // Clearing first makes this repeatable: showPage() calls it for slots that still hold the
    // previous page's awards.
    destroyAwards(slot);
    const HighScoresManager* scores = HighScoresManager::instance();
    const LevelHighScores* record = scores ? scores->level(levelAt(slot)) : nullptr;
    if (!record)
        return;
    GUIWindow* w = window_;
    const uint32_t player = currentPlayer();
    const float x = kSlotX[slot], y = kSlotY[slot];
    PreviewAward& a = awards_[slot];
    // Layers batch by texture, and the panel's medals come first: in the window's base
    // layer a slot's medal would join their batch and be drawn under the pictures.
    auto keep = [w](std::unique_ptr<mGUIStaticSprite> widget) -> mGUIWidget* {
        if (widget->isValid())
            widget->sprite()->setLayer(w->layerBase() + 1);
        return w->accepted(w->add(std::move(widget)));
    };
    // Stops at the first of the three times held by the player, so a player with several places
    // gets one medal, that of the lowest index.
    for (uint32_t i = 0; i < 3; ++i) {
        if (record->times[i].player == player) {
            a.medal = keep(fadingIcon(*w, kMedals, int32_t(2 - i), x - 58.0f, y - 38.5f));
            break;
        }
    }
    // Together with the chain award at +52.5 these form a column of six icons, 21 pixels apart and
    // centred on the slot. For slot 0 at y 141 it runs from 88.5 to 193.5.
    constexpr float kOffsets[5] = {-52.5f, -31.5f, -10.5f, 10.5f, 31.5f};
    // Awards held by the current player are animated and fade in; the others show the still,
    // shaded picture of the same index, so the column keeps its shape.
    for (uint32_t k = 0; k < 5; ++k) {
        const float ky = y + kOffsets[k];
        a.mres[k] = keep(record->resources[k].player == player
                             ? fadingIcon(*w, kSmallAwards, int32_t(k), x + 68.5f, ky)
                             : mGUIStaticSprite::centred(*w, kSmallAwardsShaded, x + 68.5f, ky, k));
    }
    a.longestChain = keep(record->chain.player == player
                              ? fadingIcon(*w, kSmallAwards, 5, x + 68.5f, y + 52.5f)
                              : mGUIStaticSprite::centred(*w, kSmallAwardsShaded, x + 68.5f, y + 52.5f, 5));
}

void GameStateQuickPlay::destroyAwards(uint32_t slot) {
    PreviewAward& a = awards_[slot];
    GUIWindow* w = window_;
    auto drop = [w](mGUIWidget*& widget, const char16_t* warning) {
        if (!widget)
            return;
        // The window owns every award it holds; one it does not know is not ours to delete.
        if (!w || !w->removeWidget(widget))
            logLine(warning);
        widget = nullptr;
    };
    drop(a.medal, u"Warning! PreviewAward destroy - medal not found");
    for (mGUIWidget*& m : a.mres)
        drop(m, u"Warning! PreviewAward destroy - mres[i] not found");
    drop(a.longestChain, u"Warning! PreviewAward destroy - longestChain not found");
}

// Details ----------------------------------------------------------------------------

void GameStateQuickPlay::refreshDetails() {
    const uint32_t level = levelAt(selected_);
    if (levelText_)
        levelText_->setText(formatU16(u"%s %u", title(u"Level").c_str(), level + 1));
    if (bestTimeTitle_)
        bestTimeTitle_->setText(title(u"BestTime"));
    const HighScoresManager* scores = HighScoresManager::instance();
    const LevelHighScores* record = scores ? scores->level(level) : nullptr;
    // A level without a record reads from this value-initialised one, so the rows below need no
    // separate case.
    const LevelHighScores none{};
    const LevelHighScores& r = record ? *record : none;
    for (uint32_t i = 0; i < 3; ++i) {
        const HighScoreEntry& e = r.times[i];
        // Player 0 marks an entry without a holder and leaves the row blank. Times are split into
        // minutes and two-digit seconds: 125 reads 2:05.
        setRowText(i, e.player
                          ? formatU16(u"%u:%02u %s", e.value / 60, e.value % 60, holderText(e.player).c_str())
                          : std::u16string());
    }
    for (uint32_t k = 0; k < 5; ++k) {
        const HighScoreEntry& e = r.resources[k];
        setRowText(3 + k,
                   e.player ? formatU16(u"%u %s", e.value, holderText(e.player).c_str()) : std::u16string());
    }
    setRowText(8, r.chain.player ? formatU16(u"%u %s", r.chain.value, holderText(r.chain.player).c_str())
                                 : std::u16string());

    const bool done = isDone(level);
    if (playLook_ && lockedLook_) {
        mGUIButtonEx* show = done ? playLook_ : lockedLook_;
        mGUIButtonEx* hide = done ? lockedLook_ : playLook_;
        // Does nothing if the right look is already showing. On a swap the new look takes over the
        // alpha of the old one with white as its colour, so a button half faded in at alpha 0x80
        // goes on as 0x80FFFFFF and does not jump.
        if (show->hidden()) {
            const Sprite2D& from = hide->sprite(mGUIButtonEx::Look::Normal);
            show->setColour((from.colour() & 0xFF000000u) | 0x00FFFFFFu);
            show->setHidden(false);
            hide->setHidden(true);
        }
    }
}

// A centred text grows both ways; the icon follows its left end by half the change,
// carrying the part lost to whole pixels into the next move.
void GameStateQuickPlay::setRowText(uint32_t row, const std::u16string& text) {
    AwardRow& r = rows_[row];
    if (!r.text)
        return;
    r.text->setText(text);
    if (!r.icon)
        return;
    // The stored width stays as it was while the row is blank: it belongs to the place where the
    // icon now stands, and the next text is measured against it.
    if (text.empty()) {
        r.icon->setHidden(true);
        return;
    }
    const float width = r.text->mesh().width();
    // Going from width 4 to 51 gives c = -23.5; the icon moves by trunc(-23.5 + 0.5) = -23 and
    // carries -0.5. A change to 50 then gives c = 0.5, no move and a carry of 0: in total -23,
    // exactly (4 - 50) / 2. Without the carry the icon would drift as texts change.
    const float c = (r.width - width) / 2.0f;
    const int d = int(std::trunc(c + r.carried + 0.5f));
    r.icon->moveBy(d, 0);
    r.carried = r.carried + c - float(d);
    r.width = width;
    r.icon->setHidden(false);
}

// Pages and selection ----------------------------------------------------------------

void GameStateQuickPlay::refreshPaging() {
    if (previous_)
        previous_->setEnabled(page_ > 0);
    if (next_)
        next_->setEnabled(page_ + 1 < pageCount_);
}

bool GameStateQuickPlay::pageButtonEnabled(int32_t id) const {
    const mGUIButtonEx* b = id == kPreviousButton ? previous_ : id == kNextButton ? next_ : nullptr;
    return b && b->enabled();
}

void GameStateQuickPlay::showPage() {
    if (pageText_)
        pageText_->setText(formatU16(u"%s %u/%u", title(u"page").c_str(), page_ + 1, pageCount_));
    refreshPaging();
    // The old page's locks go before the loop adds new ones; the other way round the new locks
    // would be removed as well.
    window_->removeWidgetsWithId(kLockIcon);
    for (uint32_t s = 0; s < kSlots; ++s) {
        showPicture(s, false);
        buildAwards(s);
        addLock(s);
    }
    // The selected slot stays the same across a page turn but its level does not: slot 2 is level
    // 8 on page 1 and level 14 on page 2, so the panel must be refreshed.
    refreshDetails();
}

void GameStateQuickPlay::selectAt(int x, int y, bool play) {
    const GameContentProvider* content = GameContentProvider::instance();
    const TextureHandle* tiny = content ? content->texture(uires::kWindowTiny) : nullptr;
    const Surface* surface = tiny ? tiny->texture() : nullptr;
    if (!surface)
        return;
    // The clickable area is the small window picture's own size around the slot centre, edges
    // excluded. With a picture 170 wide, slot 0 at x 108 takes x from 24 to 192. If the texture is
    // not loaded, clicks on slots are ignored.
    const int halfW = int(surface->imageWidth()) / 2, halfH = int(surface->imageHeight()) / 2;
    for (uint32_t s = 0; s < kSlots; ++s) {
        if (std::abs(x - int(kSlotX[s])) >= halfW || std::abs(y - int(kSlotY[s])) >= halfH)
            continue;
        selectSlot(s, play);
        return;
    }
}

std::u16string GameStateQuickPlay::lockedMessage(uint32_t won) {
    // The guard keeps the unsigned difference from wrapping once enough levels are won. With 9 won
    // one is missing and the singular text is used; with 7 won "$Count" becomes 3.
    const uint32_t missing = won < kUnlockLevels ? kUnlockLevels - won : 0;
    if (missing == 1)
        return title(u"QuickplayLockedOne");
    std::u16string text = title(u"QuickplayLocked");
    const std::u16string_view mark = u"$Count";
    if (const size_t at = text.find(mark); at != std::u16string::npos)
        text.replace(at, mark.size(), formatU16(u"%u", missing));
    return text;
}

void GameStateQuickPlay::onEnter(int32_t id) {
    // Reaching a focus area selects its slot without starting it: id 23 is slot 3. Clicking the
    // same area goes through onClick(), which also plays.
    if (id >= kFirstSlotArea && id < kFirstSlotArea + int32_t(kSlots))
        selectSlot(uint32_t(id - kFirstSlotArea), false);
}

void GameStateQuickPlay::selectSlot(uint32_t s, bool play) {
    if (s != selected_) {
        selected_ = s;
        if (glow_ && glow_->sprite()) {
            Sprite2D& g = *glow_->sprite();
            // The glow is moved by the difference from its present place, then made transparent
            // and faded in again at the new slot.
            glow_->moveBy(int(std::trunc(kSlotX[s] - g.x())), int(std::trunc(kSlotY[s] - g.y())));
            g.setColour(g.colour() & 0x00FFFFFFu);
            g.setFadeSpeed(4.0f);
        }
        refreshDetails();
    }
    // Stands outside the change check, so a slot that is already selected can still be started. On
    // a locked level a request to play does no more than select it.
    if (play && isDone(levelAt(s)))
        startSelected(levelAt(s));
}

void GameStateQuickPlay::startSelected(uint32_t level) {
    if (starter_)
        starter_(level);
}

void GameStateQuickPlay::onClick(int32_t id) {
    switch (id) {
    case kMainMenuButton:
        host_.switchState(GameStateId::GameStateMainMenu);
        break;
    case kPreviousButton:
        // The first page has nothing before it; its button says so (refreshPaging).
        if (page_ == 0)
            break;
        --page_;
        showPage();
        break;
    case kNextButton:
        if (page_ + 1 >= pageCount_)
            break;
        ++page_;
        showPage();
        break;
    case kPlayButton:
        if (isDone(levelAt(selected_)))
            startSelected(levelAt(selected_));
        break;
    default:
        if (id >= kFirstSlotArea && id < kFirstSlotArea + int32_t(kSlots))
            selectSlot(uint32_t(id - kFirstSlotArea), true);
        break;
    }
}

// Input and frame --------------------------------------------------------------------

// Through the stack: the window outlives the event even if the screen is left meanwhile.
void GameStateQuickPlay::onMouseMove(int x, int y) {
    windows_.onMouseMove(x, y);
}

void GameStateQuickPlay::onLButtonDown(int x, int y) {
    windows_.onMouseDown(x, y);
}

void GameStateQuickPlay::onLButtonUp(int x, int y) {
    if (!window_)
        return;
    windows_.onMouseUp(x, y);
    // Checked a second time because a button handler run by onMouseUp() may have left the screen,
    // and deactivate() clears window_.
    if (window_)
        selectAt(x, y, false);
}

void GameStateQuickPlay::onDoubleClick(int x, int y) {
    if (window_)
        selectAt(x, y, true);
}

void GameStateQuickPlay::onKeyDown(uint32_t virtualKey) {
    windows_.onKeyDown(virtualKey, shiftHeld());
}

void GameStateQuickPlay::update(float dt) {
    if (!window_)
        return;
    Renderer& renderer = services_.renderer;
    // If the scene cannot begin, the whole frame is skipped, including the windows' update, so
    // their animations do not advance by this dt.
    if (!renderer.beginScene(false))
        return;
    services_.sprites.beginFrame();
    if (TextureHandle* bg = services_.content.texture(kBackground); bg && bg->texture())
        renderer.drawSurface(bg->texture());
    // Must stay between beginScene() and endScene(), after the background and before the overlays:
    // the order of these calls is the order of drawing.
    windows_.update(dt);
    host_.drawOverlays();
    const uint32_t hr = resultCode(renderer.endScene(true));
    if (hr != 0)
        logFormat(u"Device->EndScene() failed - 0x%x", hr);
}

void GameStateQuickPlay::deactivate(GameState* next) {
    if (next && next->id() != GameStateId::GameStateMainMenu)
        if (SoundManager* sound = SoundManager::instance())
            sound->stopMusic();
    // Awards are removed while the window still exists. After closeAll() their pointers would
    // refer to widgets of a closed window, and destroyAwards() would look them up in it.
    for (uint32_t s = 0; s < kSlots; ++s)
        destroyAwards(s);
    windows_.closeAll();
    window_ = nullptr;
    pageText_ = levelText_ = bestTimeTitle_ = nullptr;
    for (AwardRow& r : rows_)
        r = AwardRow{};
    for (uint32_t s = 0; s < kSlots; ++s) {
        pictures_[s] = nullptr;
        captions_[s] = nullptr;
    }
    glow_ = nullptr;
    playLook_ = lockedLook_ = nullptr;
    previous_ = next_ = nullptr;
}

} // namespace lv

namespace lv {

void GameStateQuickPlay::pointerTargets(std::vector<PointerPoint>& out) const {
    windows_.pointerTargets(out);
    // The level slots are picked by where the click lands, not by widgets.
    if (window_ && windows_.top() == window_)
        for (uint32_t s = 0; s < kSlots; ++s)
            out.push_back(PointerPoint{int(kSlotX[s]), int(kSlotY[s])});
}

} // namespace lv
