// DrawPanel: the colouring board — one picture's cells, fills and counts, the
// zoomable board that draws them, and the parts around it: the palette bar,
// the tool bar, the progress meter, the finishing reward, the keys and the
// touches, each in its own file. The board reaches the world only through its
// BoardHost.
//
// Sections of the class, and the source file of each:
//   creation, top bar, the listeners, per-frame step .. DrawPanel.cpp
//   loading a picture and building its layers ....... DrawPanelLoad.cpp
//   the grid lines ................................... DrawPanelGrid.cpp
//   painting and its sounds .......................... DrawPanelPaint.cpp
//   scale, what shows at a scale, the gesture surface  DrawPanelView.cpp
//   touches and the gestures' reactions .............. DrawPanelTouch.cpp
//   what keys ask of the board ....................... DrawPanelKeys.cpp
//   choosing colours, completed colours, finishing ... DrawPanelPalette.cpp
//   tools: bucket, hint, zoom, delete, clear ......... DrawPanelTools.cpp
//   saving, back, share .............................. DrawPanelSave.cpp
//   the finished card and its next picture ........... DrawPanelCard.cpp
//
// Coordinates: cell (x, y) has x from the left and y from the bottom and
// covers (x × 50, y × 50) to ((x + 1) × 50, (y + 1) × 50) in board space.
#pragma once

#include "board/BoardHost.h"
#include "board/BoardTouches.h"
#include "board/CellLayer.h"
#include "board/FinishCard.h"
#include "board/FinishReward.h"
#include "board/GridLines.h"
#include "board/KeyControls.h"
#include "board/PaletteBar.h"
#include "board/ProgressMeter.h"
#include "board/ToolBar.h"
#include "board/logic/BoardGestures.h"
#include "board/logic/BoardModel.h"
#include "board/logic/StrokeSounds.h"
#include "picture/LapseLog.h"
#include "picture/PictureData.h"

#include "engine/core/Math.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace te {
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace te

class DrawPanel : public te::Node, private GestureSurface, private KeyTarget
{
public:
    // Builds a panel for one picture; game is the board's host (the game
    // scene). The load's result is not checked here: a picture that fails to
    // load tells the player and closes the board on its first frame.
    static DrawPanel* create(int imageId, BoardHost* game, bool isPhoto);
    DrawPanel();
    ~DrawPanel() override;

    bool IsLoaded() const { return loaded_; }

    // ---- model (cells by (y, x), y from the bottom)
    int GetGridColorNum(int y, int x) const { return model_.GetGridColorNum(y, x); }
    int GetFillColorNum(int y, int x) const { return model_.GetFillColorNum(y, x); }
    int GetRemainTotal() const { return model_.GetRemainTotal(); }
    void SetTile(int y, int x, int colorNum, bool withEffect);
    // Paints the cell under a board-space point with the selected colour.
    void SetTile(const te::Vec2& boardPoint);
    const BoardModel& Model() const { return model_; }

    // ---- view
    void OnScaling(float scale) override;
    void ScaleToMin();
    te::Node* GetBoardNode() const { return boardNode; }
    float GetMinScale() const { return frame_.minScale; }
    float GetMaxScale() const { return frame_.maxScale; }
    const CellLayer* GetTileLayer() const { return tileLayer; }
    const GridLines* GetGridLayer() const { return gridLayer; }
    te::Node* GetDrawTools() const { return tools_.Node(); }
    te::Node* GetTopBar() const { return topBar; }
    // Bytes held by the model and the cell layers.
    size_t MemoryBytes() const;

    // ---- touches and frames
    void onTouchesBegan(const std::vector<te::Touch*>& touches, te::Event* event);
    void onTouchesMoved(const std::vector<te::Touch*>& touches, te::Event* event);
    void onTouchesEnded(const std::vector<te::Touch*>& touches, te::Event* event);
    void update(float dt) override;
    void onExit() override;

    // ---- palette
    // Chooses a colour as its button does, without the auto zoom (null: none).
    void SelectColor(te::ui::Widget* button);
    int GetSelectedColor() const { return palette_.Selected(); }
    te::ui::Widget* GetColorButton(int colorNum) const { return palette_.Button(colorNum); }

    // ---- tools
    void OnBtnPaintTool();
    void DoPaintBucket(const te::Vec2& boardPoint);
    void OnBtnTipTool();
    void OnBtnZoomTool();
    void OnBtnDeleteTool();
    void OnBtnClearTool();
    bool InBucketMode() const { return tools_.Bucket(); }

    // ---- saving and finishing
    // Saves the work if allowed and changed; true when both files were written.
    bool SaveWorksData();
    void OnBtnBack();
    void OnBtnShare();
    // Saves as back would, without closing: the application is going to the
    // background or ending with the board open. appEnding also keeps the
    // rating dialog from being offered while the scene is torn down. The next
    // back asks for a gallery refresh when this wrote.
    bool SaveWithoutClosing(bool appEnding);
    const std::string& PercentText() const { return progress_.Text(); }
    bool CanSave() const { return canSave; }
    bool IsFinishing() const { return finish_.Playing(); }
    // The card over the finished picture; null before it rises and once closed.
    FinishCard* GetFinishCard() const { return card_; }
    // The card's Next picture: leaves as back does, the next picture opening in its place.
    void OnBtnNext(int nextId, bool nextIsPhoto);
    // The board is above its fit scale (the top bar fades as it grows).
    bool IsZoomedIn() const;
    // The hint's pulse, a child of the board node while it plays.
    static constexpr const char* kHintPulseName = "hint_pulse";

private:
    // GestureSurface
    const BoardFrame& Frame() const override { return frame_; }
    BoardPoint ViewToBoard(BoardPoint view) const override;
    BoardPoint ViewToParent(BoardPoint view) const override;
    float BoardScale() const override;
    BoardPoint BoardPosition() const override;
    BoardPoint BoardAnchor() const override;
    void SetBoardScale(float s) override;
    void SetBoardPosition(BoardPoint p) override;
    void SetBoardAnchor(BoardPoint a) override;
    void StopBoardAction(int tag) override;
    void AnimateBoardScale(float target, int tag) override;
    void AnimateBoardMove(BoardPoint target, int tag) override;
    bool BucketMode() const override { return tools_.Bucket(); }
    void OnTap(BoardPoint boardPoint) override;
    void OnPaintAt(BoardPoint boardPoint) override;
    void OnPaintStroke(BoardPoint from, BoardPoint to) override;
    void OnLongPressStarted() override;
    void OnGestureEnded() override;
    void OnPinched() override { autoZoom = false; }

    // KeyTarget
    void PressColour(int colorNum) override;
    int UnfinishedNeighbour(int step) const override { return palette_.UnfinishedNeighbour(step); }
    bool CommandShown(KeyCommand command) const override;
    void RunCommand(KeyCommand command) override;
    void FitPicture() override { ScaleToMin(); }
    void GestureBeginning() override
    {
        finish_.ReturnTools();
        sounds_.BeginStroke();
    }
    te::Rect ShownWindow() const override;
    BoardPoint WindowToView(te::Vec2 window) const override;
    bool PointerWindow(te::Vec2& window) const override;
    bool FingerOnScreen() const override;

    // Helpers
    void InitUI();
    bool InitWithImageID(int imageId);
    bool ReadPicture(int imageId);
    void ReadLapse(const std::string& lapsePath, bool worksExist);
    void BuildLayers();
    // The grid of the numbered cells, in the colour of the grid art's edge.
    void BuildGridLayer(te::Texture* gridArt);
    void BuildMirrorLine();
    void AddMirrorLine();
    void ShowTile(int y, int x, int colorNum, uint8_t opacity);
    void HideTile(int y, int x);
    void PlaySparkle(int y, int x);
    void NoteSound(CellChange change, int colorNum);
    // Plays what the painting since the last call sounds like.
    void PlayStrokeSounds();
    void FlushSparkles();
    void draw_half();
    void MarkHighlight(int colorNum);
    // What a touch on a colour's button does.
    void OnColorButton(te::ui::Widget* button);
    void UpdateColorCompletedTag(int colorNum);
    void OnTool(BoardTool tool);
    void ToolTipZoomIn();
    // Once the view has moved, the cell the hint found pulses.
    void PulseHintCell(int x, int y);
    void AutoZoomIn();
    void refresh_complete();
    void ShowFinishCard();
    bool TouchStartsOnControls(const te::Vec2& world) const;
    void FailLoad();
    void RunBoardScaleSequence(float first, float second);
    void ReportProgress();
    // The board's key listener: keys reach the board only while it works.
    void OnKeyPressed(te::KeyCode code, te::Event* event);

    // ---- model fields
    BoardHost* game = nullptr;
    int imageId = 0;
    bool isPhoto = false;
    bool isHalf = false;
    BoardModel model_;
    picfile::PictureData picture_; // cells and palette as read, for the works image
    uint32_t worksHash = 0;
    picfile::LapseLog lapse_;
    bool canSave = true;
    bool loaded_ = false;

    // ---- view fields
    te::Node* boardNode = nullptr;
    te::RefPtr<te::Texture> tileTexture;
    CellLayer* lightLayer = nullptr;
    GridLines* gridLayer = nullptr;
    CellLayer* numLayer = nullptr;
    te::Sprite* thumbSprite = nullptr;
    CellLayer* tileLayer = nullptr;
    te::Node* topBar = nullptr;
    te::ui::Button* backButton = nullptr;
    te::ui::Button* shareButton = nullptr;
    te::Vec2 winSize;
    te::Vec2 boardCenter;
    BoardFrame frame_;
    bool halfMinApplied_ = false;
    BoardGestures gestures_;
    bool autoZoom = true;
    float lastFillScale = -1;
    te::Vec2 lastFillAnchor, lastFillPos;
    int tileLookId_ = 0, lightLookId_ = 0;

    // ---- the parts
    PaletteBar palette_;
    ToolBar tools_;
    ProgressMeter progress_;
    FinishReward finish_;
    KeyControls keys_;
    BoardTouches touches_;

    FinishCard* card_ = nullptr;
    bool cardShown_ = false;

    // ---- leaving
    bool savedAtShare = false;
    bool firstCompleted = false;
    bool closing_ = false;
    bool appEnding_ = false;
    bool failPending_ = false;

    // One bucket fill or half fill-in refreshes the progress once and starts
    // its sparkles together at the end.
    std::vector<int> sparkleCells_;
    bool batchFill_ = false;
    StrokeSounds sounds_;
};
