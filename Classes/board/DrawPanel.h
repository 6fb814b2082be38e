// DrawPanel: the colouring board — one picture's cells, fills and counts, the
// zoomable board that draws them, the palette, the tools, saving and finishing.
//
// Sections of the class, and the source file of each:
//   creation, top bar, keys, per-frame step ........ DrawPanel.cpp
//   loading a picture and building its layers ....... DrawPanelLoad.cpp
//   the grid lines ................................... DrawPanelGrid.cpp
//   model accessors and painting ..................... DrawPanelPaint.cpp
//   scale, bounds, tiles and the gesture surface ..... DrawPanelView.cpp
//   touches ........................................... DrawPanelTouch.cpp
//   keys and the progress report ...................... DrawPanelKeys.cpp
//   palette ........................................... DrawPanelPalette.cpp
//   tool bar: bucket, hint, zoom, delete, clear ....... DrawPanelTools.cpp
//   saving, progress, back, share, finishing text .... DrawPanelSave.cpp
//   the reward for a finished picture ................ DrawPanelFinish.cpp
//
// The board reaches the world only through its BoardHost. Coordinates: cell
// (x, y) has x from the left and y from the bottom and covers
// (x × 50, y × 50) to ((x + 1) × 50, (y + 1) × 50) in board space.
#pragma once

#include "board/BoardHost.h"
#include "board/CellLayer.h"
#include "board/GridLines.h"
#include "board/logic/BoardGestures.h"
#include "board/logic/BoardModel.h"
#include "picture/LapseLog.h"
#include "picture/PictureData.h"

#include "engine/backend/GestureSynth.h"
#include "engine/core/Math.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace te {
class DrawNode;
class Label;
class TouchListenerAllAtOnce;
class KeyListener;
namespace ui {
class Button;
class ImageView;
class ScrollView;
class Widget;
} // namespace ui
} // namespace te

class DrawPanel : public te::Node, private GestureSurface
{
public:
    // Builds a panel for one picture; game is the board's host (the game
    // scene). The load's result is not checked here: a picture that fails to
    // load tells the player and closes the board on its first frame.
    static DrawPanel* create(int imageId, BoardHost* game, bool isPhoto);
    DrawPanel();
    ~DrawPanel() override;

    void InitUI();
    bool InitWithImageID(int imageId);
    bool IsLoaded() const { return loaded_; }

    // ---- model (cells by (y, x), y from the bottom)
    int GetGridColorNum(int y, int x) const { return model_.GetGridColorNum(y, x); }
    int GetFillColorNum(int y, int x) const { return model_.GetFillColorNum(y, x); }
    void SetWorksGrid(int y, int x, int fill) { model_.SetWorksGrid(y, x, fill); }
    void ChangeRemain(int colorNum, int delta) { model_.ChangeRemain(colorNum, delta); }
    int GetColorRemain(int colorNum) const { return model_.GetColorRemain(colorNum); }
    int GetRemainTotal() const { return model_.GetRemainTotal(); }
    void SetTile(int y, int x, int colorNum, bool withEffect);
    // Paints the cell under a board-space point with the selected colour.
    void SetTile(const te::Vec2& boardPoint);
    void draw_half();
    const BoardModel& Model() const { return model_; }
    // Every fill change of the work so far, earlier visits included.
    const picfile::LapseLog& Lapse() const { return lapse_; }

    // ---- view
    void OnScaling(float scale) override;
    void OnMoving() { gestures_.OnMoving(); }
    void GetBoundary(float& minX, float& minY, float& maxX, float& maxY, float scale);
    void ScaleToMin();
    te::Node* GetBoardNode() const { return boardNode; }
    float GetMinScale() const { return frame_.minScale; }
    float GetMaxScale() const { return frame_.maxScale; }
    const BoardGestures& Gestures() const { return gestures_; }
    const CellLayer* GetTileLayer() const { return tileLayer; }
    const CellLayer* GetLightLayer() const { return lightLayer; }
    const GridLines* GetGridLayer() const { return gridLayer; }
    const CellLayer* GetNumLayer() const { return numLayer; }
    te::Node* GetDrawTools() const { return drawTools; }
    te::Node* GetTopBar() const { return topBar; }
    // Bytes held by the model and the cell layers.
    size_t MemoryBytes() const;

    // ---- touches and frames
    void onTouchesBegan(const std::vector<te::Touch*>& touches, te::Event* event);
    void onTouchesMoved(const std::vector<te::Touch*>& touches, te::Event* event);
    void onTouchesEnded(const std::vector<te::Touch*>& touches, te::Event* event);
    void onTouchesCancelled(const std::vector<te::Touch*>& touches, te::Event* event);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // ---- keys
    // A key pressed on the board; true when the board has a use for it.
    bool OnKey(te::KeyCode code, uint8_t mods);
    void OnKeyUp(te::KeyCode code);
    // Filled right cells in percent, rounded down (a half picture: its own measure).
    int ProgressPercent() const;

    // ---- palette
    void InitColorTool();
    // What a touch on a colour's button does.
    void OnColorButton(te::ui::Widget* button);
    void SelectColor(te::ui::Widget* button);
    void UpdateColorCompletedTag(int colorNum);
    void UpdateAllColorCompletedTag();
    void PlayAutoNextColorFlash(te::ui::Widget* button);
    int GetSelectedColor() const { return selColorNum; }
    te::ui::Widget* GetColorButton(int colorNum) const;

    // ---- tools
    void InitDrawTools();
    void OnBtnPaintTool();
    void DoPaintBucket(const te::Vec2& boardPoint);
    void GetGridsByPoint(int y, int x, int colorNum, std::vector<int>& cells);
    void OnBtnTipTool();
    void ToolTipZoomIn();
    void AutoZoomIn();
    void OnBtnZoomTool();
    void OnBtnDeleteTool();
    void OnBtnClearTool();
    bool InBucketMode() const { return bucketMode; }
    bool InEraseMode() const { return eraseMode; }

    // ---- saving and finishing
    // Saves the work if allowed and changed; true when both files were written.
    bool SaveWorksData();
    void refresh_complete();
    void OnBtnBack();
    void OnBtnShare();
    // Saves as back would, without closing: the application is going to the
    // background or ending with the board open. appEnding also keeps the
    // rating dialog from being offered while the scene is torn down. The next
    // back asks for a gallery refresh when this wrote.
    bool SaveWithoutClosing(bool appEnding);
    const std::string& PercentText() const { return percentText_; }
    bool CanSave() const { return canSave; }
    // The reward for a finished picture; once per visit.
    void PlayFinishing();
    // The player is back at work on the finished picture (a touch on the
    // board): the tool bar returns, or never leaves if it has not yet.
    void ReturnToolsAfterFinish();
    bool IsFinishing() const { return finishing_; }
    // The node holding the finishing burst while it plays, else null.
    te::Node* FinishBurst() const { return finishBurst_; }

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
    bool BucketMode() const override { return bucketMode; }
    void OnTap(BoardPoint boardPoint) override;
    void OnPaintAt(BoardPoint boardPoint) override;
    void OnPaintStroke(BoardPoint from, BoardPoint to) override;
    void OnLongPressStarted() override;
    void OnGestureEnded() override;
    void OnPinched() override { autoZoom = false; }

    // Helpers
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
    void FlushSparkles();
    void PaintAfterFill(int colorNum);
    void MarkHighlight(int colorNum);
    // Shows or hides colour k's completed mark; true when k is finished.
    bool ShowCompletedMark(int colorNum);
    void PlayFinishText();
    bool TouchStartsOnControls(const te::Vec2& world) const;
    std::vector<GestureTouch> BoardTouches(const std::vector<te::Touch*>& touches, bool began, bool ending);
    void FailLoad();
    void SetPaintIcon(bool bucket);
    te::Vec2 WinSize() const { return winSize; }
    void RunBoardScaleSequence(float first, float second);
    void ReportProgress();
    bool KeyGestureFree() const;
    void SelectNeighbourColor(int step);
    // Per frame: plays the gestures keys started, pans while Space is held.
    void UpdateKeys();

    // ---- model fields
    BoardHost* game = nullptr;
    int imageId = 0;
    bool isPhoto = false;
    bool isHalf = false;
    int cellSize = kCellSize;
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
    float paletteBarHeight = 140;
    float topMargin = 180, bottomMargin = 230;
    te::Vec2 boardCenter;
    BoardFrame frame_;
    bool halfMinApplied_ = false;
    BoardGestures gestures_;
    std::vector<int> boardTouchIds_; // ids of touches that began on the board
    bool autoZoom = true;
    bool bucketMode = false, eraseMode = false;
    te::Node* brushMark = nullptr;
    float lastFillScale = -1;
    te::Vec2 lastFillAnchor, lastFillPos;
    int tileLookId_ = 0, lightLookId_ = 0;

    // ---- palette fields
    std::vector<te::ui::ImageView*> colorButtons;
    te::ui::ScrollView* colorScroll = nullptr;
    te::Sprite* colorSelMark = nullptr;
    te::ui::Widget* selColorButton = nullptr;
    int selColorNum = 0;
    te::Node* paletteBar = nullptr;

    // ---- tool fields
    te::Node* drawTools = nullptr;
    te::ui::Button* paintToolButton = nullptr;
    te::ui::Button* tipToolButton = nullptr;
    te::ui::Button* zoomToolButton = nullptr;
    te::ui::Button* deleteToolButton = nullptr;
    te::ui::Button* clearToolButton = nullptr;
    bool zoomIconIn_ = false;

    // ---- key fields
    te::GestureSynth keyGestures_;
    bool spaceHeld_ = false;
    int progressReported_ = -1;

    // ---- saving fields
    te::Label* percentLabel = nullptr;
    te::Sprite* progressFrame = nullptr;
    te::Sprite* progressFill = nullptr;
    std::string percentText_;
    int percentShown_ = -1;
    bool savedAtShare = false;
    bool firstCompleted = false;
    bool closing_ = false;
    bool appEnding_ = false;
    bool failPending_ = false;
    bool finishing_ = false;
    bool toolsReturned_ = false;
    te::Vec2 toolsHome_;
    te::Node* finishBurst_ = nullptr;

    // One bucket fill or half fill-in refreshes the progress once and starts
    // its sparkles together at the end.
    std::vector<int> sparkleCells_;
    bool batchFill_ = false;
};
