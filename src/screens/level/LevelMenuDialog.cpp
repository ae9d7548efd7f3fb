#include "screens/level/LevelMenuDialog.h"

#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"

#include "graphics/Sprite2D.h"

namespace lv {

using namespace dialog;

namespace {
// The frame: around the buttons (183 to 371), no taller than they need.
constexpr float kFrameCentreY = 277.0f, kFrameScale = 0.7f;
} // namespace

GUIWindow& LevelMenuDialog::open(GUIWindowStack& stack, uint32_t layerBase) {
    GUIWindow& w = openWindow(stack, layerBase);
    // The medium frame drawn smaller, so it holds its five buttons without a half-empty
    // page below them; scaled evenly, its ornaments keep their shape.
    if (mGUIStaticSprite* frame =
            mGUIStaticSprite::centred(&w, uires::kWindowMedium, kCentreX, kFrameCentreY)) {
        if (frame->sprite())
            frame->sprite()->scale(kFrameScale);
        w.addWidget(frame);
        // The smaller frame carries the small window's shine along its edge.
        w.addWidget(mGUIParticleSystem::windowShine(&w, kCentreX, kFrameCentreY,
                                                    windowStyleShine(GUIWindowStyle::Small)));
    }
    struct Entry {
        WidgetId id;
        const char16_t* key;
        float y;
    };
    static constexpr Entry kEntries[] = {{kResume, u"Resume", 183.0f},
                                         {kOptions, u"Options", 230.0f},
                                         {kHelp, u"Help", 277.0f},
                                         {kRestart, u"Restart", 324.0f},
                                         {kMainMenu, u"MainMenu", 371.0f}};
    const Point caption = offsetOf(u"gmenuButCaptionOffset");
    for (const Entry& e : kEntries)
        addButton(w, e.id, uires::kGameMenuButtons, {kCentreX, e.y}, e.key, caption);
    setKeys(kResume, kResume);
    return w;
}

void LevelMenuDialog::clicked(int32_t id) {
    if (id < kResume || id > kMainMenu)
        return;
    if (ChoiceHandler choice = onChoice_)
        choice(WidgetId(id));
}

} // namespace lv
