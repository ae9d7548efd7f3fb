#pragma once
// The level editor's screen (state 0, editor mode only): the editor's rules with the
// game's device. The column and the tool's figures are drawn into software canvases
// that are uploaded as textures only in frames where their pixels changed.
#include "contexts/GameState.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorFont.h"
#include "editor/LevelEditor.h"

#include <memory>

namespace lv {

class Surface;

class GameStateLevelEditor final : public GameState, private EditorHost {
public:
    GameStateLevelEditor(ScreenHost& host, const ScreenServices& services);
    ~GameStateLevelEditor() override;

    void onResourcesLoaded() override;
    void activate(GameState* previous) override;
    void deactivate(GameState* next) override;
    void update(float dt) override;
    void onMouseMove(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onRButtonDown(int x, int y) override;
    void onRButtonUp(int x, int y) override;
    void onKeyDown(uint32_t virtualKey) override;
    void onKeyUp(uint32_t virtualKey) override;
    void onChar(char16_t character) override;

    LevelEditor* editor() const { return editor_.get(); }
    // Texture uploads of the column and of the tool overlay since the start.
    uint32_t columnUploads() const { return columnUploads_; }
    uint32_t overlayUploads() const { return overlayUploads_; }
    uint32_t overlayRedraws() const { return overlayRedraws_; }
    const Surface* columnTexture() const { return columnTexture_.get(); }
    // The background picture's number among the level backgrounds.
    int background() const { return background_; }

private:
    ScreenHost& host_;
    ScreenServices services_;
    // EditorHost
    bool keyHeld(uint32_t virtualKey) const override;
    void beep() override;
    void pointer(int& x, int& y) const override;
    void postClose() override;
    void startTestPlay(uint32_t level) override;
    bool pictureSize(int32_t resource, int& w, int& h) const override;
    std::filesystem::path autosaveFolder() const override;

    BitmapEditorFont font_{nullptr};
    std::unique_ptr<LevelEditor> editor_;
    EditorCanvas column_{LevelEditor::kColumnLeft, 0, LevelEditor::kColumnWidth, 600, false};
    EditorCanvas overlay_{0, 0, 800, 600, true};
    std::unique_ptr<Surface> columnTexture_;
    std::unique_ptr<Surface> overlayTexture_;
    int background_ = 0;
    uint32_t columnUploads_ = 0;
    uint32_t overlayUploads_ = 0;
    uint32_t overlayRedraws_ = 0;
};

} // namespace lv
