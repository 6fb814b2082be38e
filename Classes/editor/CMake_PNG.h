// CMake_PNG: the pixel editor, dialog 15 — a 100 × 100 canvas with a palette
// of 32 colours, pen, bucket and eraser, 45 patterns to stamp, undo and redo,
// pan and pinch, a preview, and saving as an editor picture.
//
// The dialog holds the document and wires its parts together, each in its
// own file: the canvas on screen (CanvasPane), the tools (EditorTools), the
// patterns (PatternStamp) and the preview screen (EditorPreview); the picture
// files are written by SaveEditorPicture (EditorSave). Sections of the class,
// and the source file of each:
//   creation, layout, the back key ...................... CMake_PNG.cpp
//   touches, the per-frame step, the canvas surface ..... CMake_PNGTouch.cpp
//   the tools on the drawing, undo and redo ............. CMake_PNGTools.cpp
//   patterns ............................................ CMake_PNGPattern.cpp
//   preview, saving, reopening, leaving ................. CMake_PNGSave.cpp
//
// The drawing, its history and its rules live in an EditorDocument (no scene);
// the canvas only shows it. Coordinates: cell (x, y), x from the left, y from
// the bottom; the canvas node is centred on the canvas.
#pragma once

#include "dialogs/DialogBase.h"
#include "editor/CanvasPane.h"
#include "editor/EditorPreview.h"
#include "editor/EditorTools.h"
#include "editor/PatternStamp.h"
#include "editor/logic/EditorDocument.h"
#include "editor/logic/EditorGestures.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class ScreenNavigator;
class WorksOperations;
class CDrawPNGLoad;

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

    // Opens editor picture id on the canvas (a blank canvas when it does not load).
    void pushImageByID(int id);

    // ---- for tests and benchmarks
    const EditorDocument& Document() const { return *doc_; }
    const EditorGestures& Gestures() const { return *gestures_; }
    te::Node* GetCanvasNode() const { return pane_->Node(); }
    CDrawPNGLoad* GetStampOverlay() const { return patterns_->Floating(); }
    te::Node* GetPreviewLayer() const { return preview_.Layer(); }
    // The leave question, while it is open.
    DialogBase* GetConfirm() const { return confirm_ && !confirm_->IsClosing() ? confirm_.get() : nullptr; }
    int GetEditingId() const { return editingId; }
    bool IsFillMode() const { return tools_.Fill(); }
    bool IsEraseMode() const { return tools_.Erase(); }
    int SelectedColor() const { return tools_.Selected(); }
    bool GridShown() const { return pane_->GridShown(); }

    void update(float dt) override;

private:
    // CanvasSurface
    CanvasPoint CanvasPosition() const override { return pane_->Position(); }
    float CanvasScale() const override { return pane_->Scale(); }
    void SetCanvasTransform(CanvasPoint position, float scale) override
    {
        pane_->SetTransform(position, scale);
    }
    void SnapCanvasTo(CanvasPoint position, float scale) override { pane_->SnapTo(position, scale); }
    bool StrokeAt(CanvasPoint window) override;
    void TapAt(CanvasPoint window) override;
    void StrokeEnded() override;

    // ---- tools (window points)
    bool drawBox(te::Vec2 point);
    bool abrase(te::Vec2 point);
    bool dye(te::Vec2 point);
    void SelectColor(int index); // 0-based; -1 clears
    void OnBtnFill();
    void OnBtnEraser();
    void OnBtnUndo();
    void OnBtnRedo();
    void refreshBtnState();

    // ---- patterns
    void OnPatternButton(int number); // 1..45
    void OnBtnStamp();
    // Any tool used while a pattern floats: the pattern blinks; true when one floats.
    bool BlockedByPattern() const { return patterns_->Blocked(); }

    // ---- preview, saving, leaving
    void OnBtnWatch();
    void OnPreviewOk();
    // Saves as OK does, then opens the board on a photo picture made of the drawing.
    void OnPreviewColourIt();
    void OnBtnBack();
    void OnBackKey();

    void BuildTopRow();
    void InstallListeners();
    EditorBind Binder();
    // Saves as OK does; the id saved, or 0 when the editor stays open.
    int SaveDrawing();
    void CloseConfirm();

    ScreenNavigator* navigator_ = nullptr;
    WorksOperations* works_ = nullptr;
    std::unique_ptr<EditorDocument> doc_;
    std::unique_ptr<EditorGestures> gestures_;
    te::Vec2 win_;

    // ---- the parts
    std::unique_ptr<CanvasPane> pane_;
    EditorTools tools_;
    std::unique_ptr<PatternStamp> patterns_;
    EditorPreview preview_;

    int editingId = 0;
    te::RefPtr<DialogBase> confirm_; // the leave question, while it is open
};
