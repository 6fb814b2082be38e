#include "dialogs/HostOutcome.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "dialogs/Toast.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

int TextId(HostOutcome outcome)
{
    switch (outcome) {
    case HostOutcome::PictureSaved:
        return 900;
    case HostOutcome::TimeLapseSaved:
        return 901;
    case HostOutcome::BackupSaved:
        return 902;
    case HostOutcome::WorksRestored:
        return 903;
    case HostOutcome::PictureNotSaved:
        return 904;
    case HostOutcome::TimeLapseNotSaved:
        return 905;
    case HostOutcome::BackupNotSaved:
        return 906;
    case HostOutcome::RestoreRefused:
        return 907;
    case HostOutcome::AddressOpened:
        return 908;
    case HostOutcome::RatingOpened:
        return 909;
    case HostOutcome::NoContactAddress:
        return 910;
    case HostOutcome::NoRatingAddress:
        return 911;
    case HostOutcome::DropBackupToRestore:
        return 1061;
    }
    return 0;
}

constexpr int kDownloadsTextId = 912;

} // namespace

std::string HostOutcomeText(HostOutcome outcome, const std::string& place)
{
    return zbUtil::FillIn(GameConfig::GetInstance()->GetText(TextId(outcome)), "place", place);
}

bool IsToast(HostOutcome outcome)
{
    return outcome <= HostOutcome::RatingOpened;
}

void TellPlayer(HostOutcome outcome, const std::string& place)
{
    const std::string text = HostOutcomeText(outcome, place);
    // Shown at the next frame's start, on the scene that runs then: a restore
    // replaces the game's scene, and hosts may call from their own threads.
    if (IsToast(outcome))
        te::performInMainThread([text] { ShowToast(text); });
    else
        zbUtil::MessageBox(text);
}

std::string AddressForPlayer(const std::string& address)
{
    const std::string mail = "mailto:";
    if (address.compare(0, mail.size(), mail) == 0)
        return address.substr(mail.size(), address.find('?') - mail.size());
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const size_t host = scheme + 3;
    std::string site = address.substr(host, address.find_first_of("/?#", host) - host);
    if (site.compare(0, 4, "www.") == 0) site.erase(0, 4);
    return site;
}

std::string DownloadsPlace()
{
    return GameConfig::GetInstance()->GetText(kDownloadsTextId);
}
