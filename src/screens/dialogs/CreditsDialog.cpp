/*
 * Builds the credits window around one "credits" text, which either rolls or stands as a centred
 * page depending on look_, and finishes when the close button is clicked.
 */
#include "screens/dialogs/CreditsDialog.h"

#include "data/Titles.h"
#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUICreditsText.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticTextML.h"

namespace lv {

using namespace dialog;

namespace {
constexpr uint32_t kPageWrap = 40;
} // namespace

GUIWindow& CreditsDialog::open(GUIWindowStack& stack, uint32_t layerBase) {
    GUIWindow& w = openWindow(stack, layerBase);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, kCentreX, kCentreY);
    const float top = frameTop(frame, 0.0f);
    // A positive titleY_ overrides the place derived from the frame's top.
    addTitle(w, titleY_ > 0.0f ? titleY_ : top + 39.0f, u"creditsTitle");
    if (look_ == Look::Scrolling) {
        // The rolling text fills the room between the title and the close button.
        constexpr int kFont = uires::kBuildMenuTextFont;
        const float areaTop = top + 70.0f;
        const float areaBottom = centred(u"WindowMediumButton1").y - 40.0f;
        const float pitch = linePitch(kFont);
        // Only whole lines count: 300 units at a pitch of 18 give 16. A zero pitch or an area
        // without height gives 1, which avoids dividing by zero and converting a negative number.
        const uint32_t lines =
            pitch > 0.0f && areaBottom > areaTop ? uint32_t((areaBottom - areaTop) / pitch) : 1u;
        w.add<mGUICreditsText>(areaTop, kFont, title(u"credits"), lines);
    } else {
        w.add<mGUIStaticTextML>(kCentreX, kCentreY - 140.0f, uires::kInGameFont, title(u"credits"), kPageWrap,
                                mGUIStaticTextML::CentreLines);
    }
    addDialogButton(w, kClose, u"WindowMediumButton1", u"button_close");
    // Both keys lead to the close button's ID.
    setKeys(kClose, kClose);
    return w;
}

void CreditsDialog::clicked(int32_t id) {
    if (id == kClose)
        finish();
}

} // namespace lv
