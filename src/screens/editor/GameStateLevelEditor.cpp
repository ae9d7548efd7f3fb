/*
 * Runs the level editor as a screen of the game: it builds the editor once the resources are
 * loaded, passes it the input and draws its board, column and overlay in each frame. It is also
 * the editor's host, answering for keys, pointer, sound, closing and test play. Activation,
 * updates and input have no effect until onResourcesLoaded has made editor_. Sprites are batched
 * while textures are drawn directly, so the batch is flushed between layers to keep their order.
 */
#include "screens/editor/GameStateLevelEditor.h"

#include "audio/SoundManager.h"
#include "board/BonusKindFlags.h"
#include "board/GameEntityManager.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "contexts/BackgroundBag.h"
#include "contexts/EditorLevelContext.h"
#include "contexts/Profiler.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/PixelFormat.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextOutput.h"
#include "graphics/TextureFrame.h"
#include "graphics/TextureHandle.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Window.h"
#include "screens/editor/EditorCanvasTexture.h"
#include "screens/level/BoardSpriteCanvas.h"

#include <cstdio>
#include <cstring>

namespace lv {

namespace {

constexpr int kEditorFontId = 13;
constexpr int kBackgroundBase = 20;

} // namespace

GameStateLevelEditor::GameStateLevelEditor(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateLevelEditor), host_(host), services_(services) {
    setMaxFps(70.0f);
}

GameStateLevelEditor::~GameStateLevelEditor() {
    // The false says that no test play follows, as the argument in deactivate does.
    if (editor_)
        editor_->deactivate(false);
}

void GameStateLevelEditor::onResourcesLoaded() {
    // Without a database no editor is made, and update then returns before it begins a scene.
    LevelsDatabase* database = LevelsDatabase::instance();
    if (!database)
        return;
    // The font and the board's art are filled in first because the editor is built from them.
    font_ = BitmapEditorFont(services_.content.font(kEditorFontId));
    BoardEnvironment env;
    for (bool& on : env.bonusEnabled)
        on = true;
    readBoardArt(services_.content, env.art);
    editor_ = std::make_unique<LevelEditor>(
        *database, services_.editorClipboard, static_cast<EditorHost&>(*this), font_,
        BoardServices{services_.settings, services_.titles, services_.money}, env);
}

void GameStateLevelEditor::activate(GameState*) {
    if (!editor_)
        return;
    if (host_.isFullscreen())
        host_.switchDisplayMode(false);
    // Test play offers every gem and every bonus kind.
    if (MoneyManager* money = MoneyManager::instance())
        money->setUnlockedKinds(5);
    if (BonusKindFlags* flags = BonusKindFlags::instance())
        flags->enableAll();
    background_ = services_.backgrounds.of(editor_->currentIndex());
    Renderer& renderer = services_.renderer;
    if (!columnTexture_)
        columnTexture_ =
            renderer.createBlankTexture(uint32_t(column_.width()), uint32_t(column_.height()), ARGB_8);
    if (!overlayTexture_)
        overlayTexture_ =
            renderer.createBlankTexture(uint32_t(overlay_.width()), uint32_t(overlay_.height()), ARGB_8);
    editor_->activate();
    // A new column: its first picture must reach the texture.
    column_ = EditorCanvas(LevelEditor::kColumnLeft, 0, LevelEditor::kColumnWidth, 600, false);
    // Fresh canvases also drop whatever was drawn on an earlier visit; the textures are kept and
    // reused.
    overlay_ = EditorCanvas(0, 0, 800, 600, true);
}

void GameStateLevelEditor::deactivate(GameState* next) {
    if (!editor_)
        return;
    // Going to the level screen means a test play, while a null next means that the game is
    // closing.
    const bool testPlay = next && next->id() == GameStateId::GameStateLevel;
    // The window's close cannot be refused: edits not saved go to the autosave file,
    // which the next start offers.
    if (!next && editor_->active() && editor_->unsavedChanges())
        editor_->autosave();
    // Comes after the autosave, whose condition needs the editor to be still active.
    editor_->deactivate(testPlay);
    // The wallet is reset so that a test play does not start with what an earlier one left in it.
    if (testPlay)
        if (MoneyManager* money = MoneyManager::instance())
            money->setWallet(ResourceSet{});
}

void GameStateLevelEditor::update(float dt) {
    if (!editor_ || !editor_->active())
        return;
    Renderer& renderer = services_.renderer;
    Profiler& profiler = services_.profiler;
    // A refused scene skips the whole frame, the editor's own update included, so no time passes
    // in the editor.
    if (!renderer.beginScene(true))
        return;
    SpriteRenderer& sprites = services_.sprites;
    sprites.beginFrame();
    BoardSpriteCanvas canvas(&services_.content, &sprites);

    profiler.beginStage(u"Draw background & fill rect");
    // F8 may have changed the record: its picture follows, as test play will show it.
    background_ = services_.backgrounds.of(editor_->currentIndex());
    // Background 3 is resource 20 + 3 = 23; a missing texture is skipped and the rest is still
    // drawn.
    if (TextureHandle* bg = services_.content.texture(kBackgroundBase + background_); bg && bg->texture())
        renderer.drawSurface(bg->texture());
    profiler.endStage();

    profiler.beginStage(u"SceneManager update");
    // Updated before it is drawn, so the frame shows the board as it stands after this step.
    editor_->update(dt);
    profiler.endStage();

    profiler.beginStage(u"SceneManager render");
    editor_->board()->draw(canvas);
    editor_->board()->effects().draw(canvas);
    profiler.endStage();

    profiler.beginStage(u"SpriteRenderer flush & prepare");
    // The board's sprites go out now because the column's texture is drawn directly: sprites still
    // waiting would come out over it. beginFrame then opens the batch for the column's icons.
    sprites.flush();
    sprites.beginFrame();
    profiler.endStage();

    profiler.beginStage(u"GUI render");
    // The column's picture, its icons over it, then the figures of the tool and the
    // crossed-out icons, the texts, and last (with the overlays) the tool's ghost.
    editor_->drawColumn(column_, dt);
    // Copied only when the column's picture changed; in other frames the texture is drawn as it
    // stands.
    if (column_.takeChanged() && columnTexture_ && uploadCanvas(column_, *columnTexture_))
        ++columnUploads_;
    if (columnTexture_)
        drawCanvas(renderer, column_, *columnTexture_);
    editor_->drawColumnSprites(canvas);
    // The icons have to be on the screen before the overlay, which is drawn directly and crosses
    // some of them out.
    sprites.flush();
    sprites.beginFrame();
    // An editor at rest keeps the overlay it has: redrawing and comparing 800 x 600 pixels
    // would be most of its frame.
    if (editor_->redrawToolIfChanged(overlay_)) {
        // A redraw need not lead to an upload, as the pixels may come out the same; the two
        // counters keep these cases apart.
        ++overlayRedraws_;
        if (overlay_.takeChanged() && overlayTexture_ && uploadCanvas(overlay_, *overlayTexture_))
            ++overlayUploads_;
    }
    if (overlayTexture_)
        drawCanvas(renderer, overlay_, *overlayTexture_);
    if (const Font* font = font_.font()) {
        // The bitmap font's first glyph starts a quarter cell left of the pen; the
        // widgets place their texts by the ink's left edge, as the boxes expect.
        const float inkShift = float(font->cellWidth() >> 2);
        // Both canvases' texts follow both textures, so a text of the column is not covered by the
        // overlay. With a cell 16 wide the shift is 16 >> 2 = 4 pixels.
        for (const EditorCanvas* c : {&column_, &overlay_})
            for (size_t i = 0; i < c->textCount(); ++i) {
                const CanvasText& t = c->texts()[i];
                drawText(*font, nullptr, float(t.x) + inkShift, float(t.y), t.text);
            }
    }
    editor_->drawToolSprites(canvas);
    profiler.endStage();

    host_.drawOverlays();
    // A failure is only logged, and the next update tries a new scene.
    const uint32_t hr = resultCode(renderer.endScene(true));
    if (hr != 0)
        logFormat(u"Device->EndScene() failed - 0x%x", hr);
}

// This and the input handlers below drop the event when there is no editor.
void GameStateLevelEditor::onMouseMove(int x, int y) {
    if (editor_)
        editor_->onMouseMove(x, y);
}

void GameStateLevelEditor::onLButtonDown(int x, int y) {
    if (editor_)
        editor_->onLButtonDown(x, y);
}

void GameStateLevelEditor::onLButtonUp(int x, int y) {
    if (editor_)
        editor_->onLButtonUp(x, y);
}

void GameStateLevelEditor::onRButtonDown(int x, int y) {
    if (editor_)
        editor_->onRButtonDown(x, y);
}

void GameStateLevelEditor::onRButtonUp(int x, int y) {
    if (editor_)
        editor_->onRButtonUp(x, y);
}

void GameStateLevelEditor::onKeyDown(uint32_t virtualKey) {
    if (editor_)
        editor_->onKeyDown(virtualKey);
}

void GameStateLevelEditor::onKeyUp(uint32_t virtualKey) {
    if (editor_)
        editor_->onKeyUp(virtualKey);
}

void GameStateLevelEditor::onChar(char16_t character) {
    if (editor_)
        editor_->onChar(character);
}

bool GameStateLevelEditor::keyHeld(uint32_t virtualKey) const {
    return isKeyDown(virtualKey);
}

// Silent without sound, as every other effect is.
void GameStateLevelEditor::beep() {
    if (SoundManager* sound = SoundManager::instance())
        sound->beep();
}

// Asks the host's cursor at the time of the call, not the last mouse event passed on above.
void GameStateLevelEditor::pointer(int& x, int& y) const {
    x = host_.cursor().x();
    y = host_.cursor().y();
}

void GameStateLevelEditor::postClose() {
    host_.closeWindow();
}

void GameStateLevelEditor::startTestPlay(uint32_t level) {
    // Each test play gets a context of its own, whose ownership passes to the host.
    host_.startLevel(std::make_unique<EditorLevelContext>(host_, services_, int32_t(level)));
}

std::filesystem::path GameStateLevelEditor::autosaveFolder() const {
    return services_.appDataFolder;
}

// Measures the first cell of a grid or, without one, the resource's single frame. Both sizes are
// set to 40 at the start, so a caller that gets false still has a size to work with.
bool GameStateLevelEditor::pictureSize(int32_t resource, int& w, int& h) const {
    w = h = 40;
    const TextureFrame* f = nullptr;
    if (const FrameGrid* grid = services_.content.grid(resource); grid && !grid->frames.empty())
        f = &grid->frames[0];
    else
        f = services_.content.frame(resource);
    if (!f || !f->texture)
        return false;
    // The frame's edges are fractions of the texture: 0.25 to 0.5 of a width of 256 is 64 pixels.
    // Adding 0.5 rounds to the nearest pixel, so a result of 63.99 is not cut to 63.
    w = int((f->u1 - f->u0) * float(f->texture->width()) + 0.5f);
    h = int((f->v1 - f->v0) * float(f->texture->height()) + 0.5f);
    return true;
}

} // namespace lv
