#pragma once
// What a screen, a level context or a dialog asks of the program that runs them: the
// changes between screens, the level being played, the pointer and the display mode.
// The frame loop implements it; screens get it at construction and never look it up.
#include "contexts/GameStateId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace lv {

class LevelContext;

// The game's own pointer as the screens steer it.
class ScreenCursor {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setQuick(bool on) = 0;
    virtual bool isQuick() const = 0;
    virtual bool isShown() const = 0;
    virtual void setControllerInUse(bool inUse) = 0;
    // Over something a click acts on.
    virtual void setPointing(bool on) = 0;
    // Up to four characters beside the picture.
    virtual void setText(std::u16string_view text) = 0;
    // In virtual pixels, as the last frame read it.
    virtual int x() const = 0;
    virtual int y() const = 0;

protected:
    ~ScreenCursor() = default;
};

class ScreenHost {
public:
    using ContextFactory = std::function<std::unique_ptr<LevelContext>()>;

    // Every change is queued and carried out once the event or frame step that asked for
    // it has returned; false when it cannot be queued.
    virtual bool switchState(GameStateId id) = 0;
    virtual bool hasState(GameStateId id) const = 0;
    virtual bool hasQueuedSwitch() const = 0;
    // The level screen with this context (checked and logged when invalid).
    virtual bool startLevel(std::unique_ptr<LevelContext> context) = 0;
    // The context is made only once the current screen has left (its saved game written).
    virtual bool startFreshLevel(ContextFactory make) = 0;
    // The next adventure level, or the current profile's interrupted one.
    virtual bool startAdventure() = 0;
    // The current profile's saved quick play game.
    virtual bool continueQuickPlay() = 0;
    // The main menu comes back showing the land; the menu reads the request once.
    virtual void returnToLand() = 0;
    virtual bool takeReturnToLand() = 0;
    virtual LevelContext* levelContext() const = 0;
    // Destroyed after the current event, so a context may ask it of itself.
    virtual void destroyLevelContext() = 0;
    virtual void deactivateCurrentState() = 0;

    virtual ScreenCursor& cursor() = 0;
    // Moves the system pointer to a point of the virtual screen.
    virtual void setCursorPosition(float x, float y) = 0;
    virtual bool isFullscreen() const = 0;
    virtual void switchDisplayMode(bool fullscreen) = 0;
    virtual bool sharpPixels() const = 0;
    virtual void setSharpPixels(bool on) = 0;
    virtual bool isEditorMode() const = 0;
    // The window has the focus.
    virtual bool isActive() const = 0;
    // Closes the window, ending the game.
    virtual void closeWindow() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
    virtual uint32_t nowMs() const = 0;

    // Inside a screen's scene, before presenting: the sprite batches, the profiler
    // panel, the notice and the cursor.
    virtual void drawOverlays() = 0;

    // The loading screen's side of the bulk load.
    virtual void startResourceLoading() = 0;
    virtual bool resourcesLoaded() const = 0;
    // False (box, close) when anything failed to load.
    virtual bool finishLoading() = 0;

protected:
    ~ScreenHost() = default;
};

} // namespace lv
