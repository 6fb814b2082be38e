// The card over a finished picture: it rises once the board's own finishing
// is over, once a visit, and its buttons lead to the share screen, the next
// picture or back to the finished board.
#include "board/DrawPanel.h"
#include "board/NextPicture.h"

#include "content/GameConfig.h"
#include "picture/LapseReplay.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include <iterator>

namespace {

// The card waits this long after the reward is at rest.
constexpr float kCardPause = 0.5f;
constexpr int kCardActionTag = 0xca4d;
constexpr int kCardZ = 90; // over the bars and the palette, under the share screen
constexpr int kShareTextId = 10;
constexpr int kPraiseTextIds[] = {960, 961, 962, 963, 964};
constexpr int kNextTextId = 965;
constexpr int kCloseTextId = 966;

} // namespace

void DrawPanel::ShowFinishCard()
{
    if (cardShown_) return;
    cardShown_ = true;
    te::Action* wait = te::Sequence::create(
        {te::DelayTime::create(FinishReward::Seconds(isHalf) + kCardPause), te::CallFunc::create([this] {
             if (closing_ || !loaded_ || model_.GetRemainTotal() > 0) return;
             const GameConfig* texts = GameConfig::GetInstance();
             const NextPick next = SuggestNextPicture(imageId, isPhoto);
             FinishCardDef def;
             def.window = te::Size(winSize.x, winSize.y);
             // The same picture always gets the same words.
             def.praise = texts->GetText(kPraiseTextIds[size_t(imageId) % std::size(kPraiseTextIds)]);
             def.shareText = texts->GetText(kShareTextId);
             def.nextText = texts->GetText(kNextTextId);
             def.closeText = texts->GetText(kCloseTextId);
             def.offerNext = next.found();
             def.onShare = [this] { OnBtnShare(); };
             def.onNext = [this, next] { OnBtnNext(next.id, next.photo); };
             def.onClose = [this] { card_ = nullptr; };
             const picfile::LapsePlan plan =
                 picfile::PlanLapse(picture_, model_.fillColorNums(), lapse_.Changes());
             card_ = FinishCard::create(def, picture_, plan);
             if (card_) addChild(card_, kCardZ);
         })});
    wait->setTag(kCardActionTag);
    runAction(wait);
}

void DrawPanel::OnBtnNext(int nextId, bool nextIsPhoto)
{
    if (closing_ || !loaded_ || nextId <= 0) return;
    const bool changed = SaveWorksData();
    closing_ = true;
    gestures_.ClearFingers();
    gestures_.ClearTapPending();
    if (game) game->OpenNextPicture(imageId, changed || savedAtShare, firstCompleted, nextId, nextIsPhoto);
}
