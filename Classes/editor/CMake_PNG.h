// CMake_PNG: the pixel editor, dialog 15 — a 100 × 100 canvas with a palette
// of 32 colours, pen, bucket and eraser, 45 patterns to stamp, undo and redo,
// pan and pinch, a preview, and saving as an editor picture.
//
// Sections of the class, and the source file of each:
//   creation, layout, the back key ...................... CMake_PNG.cpp
//   touches, the per-frame step, the canvas surface ..... CMake_PNGTouch.cpp
//   palette, modes, strip, tools, undo and redo ......... CMake_PNGTools.cpp
//   patterns and the stamp .............................. CMake_PNGPattern.cpp
//   preview, saving, reopening, leaving ................. CMake_PNGSave.cpp
//
// The drawing, its history and its rules live in an EditorDocument (no scene);
// the canvas node only shows it. Coordinates: cell (x, y), x from the left, y
// from the bottom; canvasNode is centred on the canvas.
#pragma once

#include "dialogs/DialogBase.h"
#include "editor/logic/EditorDocument.h"
#include "editor/logic/EditorGestures.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class CanvasView;
class ScreenNavigator;
class WorksOperations;
class CDrawPNGLoad;

namespace te {
class DrawNode;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class ImageView;
class Widget;
} // namespace ui
} // namespace te

class CMake_PNG : public DialogBase, private CanvasSurface
{
public:
    // navigator: where the editor goes on (sharing, the board, back to the
    // make tab); works: told of each picture it saves.
    static CMake_PNG* create(ScreenNavigator* navigator, WorksOperations* works, int columns = 100,
                             int rows = 100);
    CMake_PNG();
    ~CMake_PNG() override;
    bool init(ScreenNavigator* navigator, WorksOperations* works);

    // ---- tools (window points)
    bool drawBox(te::Vec2 point);
    bool abrase(te::Vec2 point);
    bool dye(te::Vec2 point);
    void SelectColor(int index); // 0-based; -1 clears
    void OnBtnFill();
    void OnBtnEraser();
    void OnBtnToggle();
    void OnBtnUndo();
    void OnBtnRedo();
    void refreshBtnState();

    // ---- patterns
    void OnPatternButton(int number); // 1..45
    bool addLoadPng(const std::string& file);
    void OnBtnStamp();
    // Any tool used while a pattern floats: the pattern blinks; true when one floats.
    bool BlockedByPattern();

    // ---- preview, saving, reopening, leaving
    void OnBtnWatch();
    void OnPreviewBack();
    void OnPreviewOk();
    // Saves as OK does, then opens the board on a photo picture made of the drawing.
    void OnPreviewColourIt();
    void pushImageByID(int id);
    void OnBtnBack();
    void OnBackKey();

    // ---- for tests and benchmarks
    const EditorDocument& Document() const { return *doc_; }
    const EditorGestures& Gestures() const { return *gestures_; }
    te::Node* GetCanvasNode() const { return canvasNode; }
    CanvasView* GetCanvasView() const { return canvasView_; }
    CDrawPNGLoad* GetStampOverlay() const { return stampOverlay; }
    te::Node* GetPreviewLayer() const { return previewLayer; }
    // The leave question, while it is open.
    DialogBase* GetConfirm() const { return confirm_ && !confirm_->IsClosing() ? confirm_.get() : nullptr; }
    int GetEditingId() const { return editingId; }
    bool IsFillMode() const { return fillMode; }
    bool IsEraseMode() const { return eraseMode; }
    int SelectedColor() const { return selected_; }
    int CellSize() const { return cellSize; }
    bool GridShown() const;

    void update(float dt) override;

private:
    // CanvasSurface
    CanvasPoint CanvasPosition() const override;
    float CanvasScale() const override;
    void SetCanvasTransform(CanvasPoint position, float scale) override;
    void SnapCanvasTo(CanvasPoint position, float scale) override;
    bool StrokeAt(CanvasPoint window) override;
    void TapAt(CanvasPoint window) override;
    void StrokeEnded() override;

    void BuildTopRow();
    void BuildToolbar();
    void BuildPalette(te::Node* parent);
    void BuildPatterns(te::Node* parent);
    void BuildPreview();
    void BuildGrid();
    void InstallListeners();
    te::ui::Button* AddButton(te::Node* parent, const std::string& image, const std::string& name,
                              te::Vec2 at, void (CMake_PNG::*handler)());
    CellXY CellAt(te::Vec2 point) const;
    // Shows the pattern the document holds (after undo and redo).
    void SyncPattern();
    void RemoveOverlay();
    // Saves as OK does; the id saved, or 0 when the editor stays open.
    int SaveDrawing();
    void CloseConfirm();

    ScreenNavigator* navigator_ = nullptr;
    WorksOperations* works_ = nullptr;
    std::unique_ptr<EditorDocument> doc_;
    std::unique_ptr<EditorGestures> gestures_;
    te::Vec2 win_;

    int selected_ = -1; // palette index
    std::vector<te::ui::ImageView*> colorButtons_;
    te::ui::Button* stampOkButton = nullptr;
    te::Node* canvasNode = nullptr;
    CanvasView* canvasView_ = nullptr;
    te::DrawNode* gridLines = nullptr;
    bool fillMode = false, eraseMode = false;
    bool toolbarShown = true;
    te::Node* toolbarNode = nullptr;
    te::ui::Button* toggleButton_ = nullptr;
    CDrawPNGLoad* stampOverlay = nullptr;
    int canvasHomeY = 0;
    int cellSize = 7;
    te::ui::Button* undoButton = nullptr;
    te::ui::Button* redoButton = nullptr;
    int editingId = 0;
    te::Node* previewLayer = nullptr;
    te::Node* previewNode = nullptr;
    te::Sprite* fillMarker = nullptr;
    te::Sprite* eraseMarker = nullptr;
    te::RefPtr<DialogBase> confirm_; // the leave question, while it is open
    std::vector<std::string> patternFiles_;
};
