/*
 * Runs a seven-day reward calendar whose state lives partly in SavedKeys and partly in this
 * component. Start launches CheckConnection, which hands over to CheckDate; success there fills
 * sDate and enables dailyRewardButton. DailyPanel then runs DailyCheck, which compares sDate with
 * the stored PlayDateOld and lets OfferDay move the calendar. SetTickMarkOnDailyreward rebuilds
 * gameCount and the glows from the store, so it must run after any change to the stored day.
 * ClaimBtnClicked pays the entry of kRewards at gameCount.
 */
#include "game/rewards/DailyRewards.h"

#include "game/ads/AdManager.h"
#include "game/ads/CallbacksController.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/core/DateTime.h"
#include "platform/core/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/UrlPolicy.h"
#include "platform/services/WebClient.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

// The text includes the quote that opens the value, so the date begins right where a match ends.
// It matches only an answer with no space around the colon.
constexpr std::string_view kDateField = "currentDateTime\":\"";
constexpr size_t kDateLength = 10;
constexpr const char* kClockPath = "/api/json/est/now";

// The meaning of amount depends on kind: a number of coins or energies, or the number of the gun
// to unlock. Give does not read it for Launchers, hence the 0 in that row.
struct Reward {
    enum class Kind { Coins, Energy, Launchers, Gun } kind;
    int amount;
    const char* confirmation;  // nullptr: none shown
};
// By calendar index: day 1 is index 0.
constexpr Reward kRewards[DailyRewards::kDays] = {
    {Reward::Kind::Coins, 500, "Added 500 Coins Successfully."},
    {Reward::Kind::Energy, 5, "5 Extra Energies Added."},
    {Reward::Kind::Coins, 1000, "Added 1000 Coins Successfully."},
    {Reward::Kind::Energy, 10, "10 Extra Energies Added."},
    {Reward::Kind::Coins, 2000, nullptr},
    {Reward::Kind::Launchers, 0, "2 extra Launchers Gained."},
    {Reward::Kind::Gun, 8, "Unlocked 8th Gun"},
};

// Coins and energy are added, so a second call pays again; the launcher and gun cases write a
// fixed value, so repeating them changes nothing.
void Give(const Reward& r) {
    switch (r.kind) {
        case Reward::Kind::Coins:
            SavedKeys::Add(SavedKeys::totalMoney, r.amount);
            break;
        case Reward::Kind::Energy:
            TotalEnergy::Add(r.amount);
            break;
        case Reward::Kind::Launchers:
            SavedKeys::Set(SavedKeys::launcherrewardgained,
                           std::string(SavedKeys::kLauncherRewardObtained));
            break;
        case Reward::Kind::Gun:
            SavedKeys::Set(SavedKeys::GunUnlocked(r.amount), std::string(SavedKeys::kUnlocked));
            break;
    }
}

// A null text, as in the fifth row of kRewards, or a run with no AdManager simply shows nothing.
void Toast(const char* text) {
    if (AdManager* ads = AdManager::instance.get(); ads && text) ads->ShowToast(text);
}

void SetInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// The lists may be shorter than the calendar, and ActivateOutlineGlow asks for one place past the
// day it is given, so an index outside the list is an ordinary case. Callers must test the result
// for nullptr.
template <class T>
T* DailyRewards::At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

std::optional<std::string> DailyRewards::DateFromClockAnswer(std::string_view answer) {
    const size_t at = answer.find(kDateField);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view date = answer.substr(at + kDateField.size(), kDateLength);
    // substr stops at the end of the answer, so a cut-off date arrives here with fewer than ten
    // characters. Parse then rejects ten characters that are not a date.
    if (date.size() != kDateLength || !DateTime::Parse(date)) return std::nullopt;
    return std::string(date);
}

std::string DailyRewards::WebClockAddress(const std::string& root) {
    std::string base = root;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // kClockPath starts with a slash, which is why trailing ones are stripped first: a root ending
    // in two slashes still gives a single one. A root made only of slashes counts as not set.
    return base.empty() ? std::string() : base + kClockPath;
}

void DailyRewards::Awake() {
    instance = this;
    // The addresses are settings unless the scene names its own.
    if (url.empty()) url = engine().settings().GetString("connectionTestUrl");
    if (urlDate.empty()) urlDate = WebClockAddress(engine().settings().GetString("webClockUrl"));
}

void DailyRewards::Start() {
    // The wipe has to come before the tick marks are drawn, or they would show a day that is no
    // longer stored.
    if (delete_) SavedKeys::DeleteAll();
    StartCoroutine(CheckConnection(), "CheckConnection");
    // This needs only stored values, so it does not wait for the web requests started above.
    SetTickMarkOnDailyreward();
}

void DailyRewards::Refused(const std::string& why) const {
    engine().log().Write("DailyRewards: " + why + "; the calendar stays closed");
}

// Each refusal ends the routine without touching sDate or dailyRewardButton, so the button keeps
// the state the scene gave it. CheckDate runs only after every test here has passed.
Routine DailyRewards::CheckConnection() {
    WebClient& web = Services::Of(engine()).web();
    if (web.reachability() == WebClient::Reachability::NotReachable) {
        Refused("no internet connection");
        co_return;
    }
    // With no test page set, the reachability answer stands for it.
    if (!url.empty()) {
        auto page = web.GetText(url, gameObject());
        co_await page->Done();
        // A page that loads but has no text counts as no connection, just like a failed request.
        if (!page->succeeded() || page->text().empty()) {
            Refused("the connection test " + UrlPolicy::Printable(url) + " gave no answer" +
                    (page->error().empty() ? std::string() : " (" + page->error() + ")"));
            co_return;
        }
    }
    co_await CheckDate();
}

Routine DailyRewards::CheckDate() {
    auto answer = Services::Of(engine()).web().GetText(urlDate, gameObject());
    co_await answer->Done();
    if (!answer->succeeded()) {
        Refused("the web clock gave no date (" + answer->error() + ")");
        co_return;
    }
    // The limit is 16 * 1024 = 16384 bytes; an answer of exactly that size is still searched for a
    // date.
    if (answer->text().size() > kMaxClockAnswer) {
        Refused("the web clock's answer is larger than " + std::to_string(kMaxClockAnswer) +
                " bytes");
        co_return;
    }
    std::optional<std::string> today = DateFromClockAnswer(answer->text());
    if (!today) {
        Refused("the web clock's answer holds no date of the form YYYY-MM-DD");
        co_return;
    }
    // The date is set before the button is enabled, because a press leads to DailyCheck, which
    // needs it.
    sDate = *today;
    if (MenuHandler* menu = MenuHandler::instance.get()) menu->AssignTodayDate(sDate);
    SetInteractable(dailyRewardButton.get(), true);
}

void DailyRewards::DailyPanel() {
    // The stored day has to be up to date before the delayed SetTickMarkOnDailyreward reads it.
    DailyCheck();
    MenuSteps::SetActive(menuPage, false);
    MenuSteps::SetActive(dailyRewardPopup, true);
    if (MenuHandler* menu = MenuHandler::instance.get())
        MenuSteps::SetActive(menu->storeCharacter, true);
    // The delay equals kSlideTime, both 0.5 seconds, so the marks are redrawn about when the slide
    // ends. Invoke is given the method as text, which has to stay in step with the name registered
    // in VX_REFLECT.
    Invoke("SetTickMarkOnDailyreward", kTickDelay);
    MenuSteps::SlideFrom(dailyRewardPopup.get(), &Vector3::x, kSlideFromX, kSlideTime, 0,
                         EaseType::easeOutBack);
    Invoke("ActivateCloseBtn", kCloseButtonDelay);
}

// The day is counted from 0 in memory and from 1 in the store: OfferDay(2) sets gameCount to 2 and
// PlayGameCount to 3. PlayDateOld is left to the caller.
void DailyRewards::OfferDay(int index) {
    gameCount = dayCount = index;
    SetInteractable(claimBtn.get(), true);
    if (claimBtnText) claimBtnText->text = "Claim";
    SavedKeys::Set(SavedKeys::PlayGameCount, index + 1);
    // A new day has not been claimed yet.
    SavedKeys::Set(SavedKeys::dailyClaimed, std::string(SavedKeys::kFalse));
}

// Moves the calendar at most once per date: after a day is offered PlayDateOld equals today, so
// another call finds a gap of 0 and returns. Without a readable sDate nothing is written.
void DailyRewards::DailyCheck() {
    const std::optional<DateTime> today = DateTime::Parse(sDate);
    if (!today) {
        engine().log().Write("DailyRewards: today's date is not known; the calendar stays");
        return;
    }
    const std::string stored = SavedKeys::Get(SavedKeys::PlayDateOld);
    if (stored.empty()) {
        SavedKeys::Set(SavedKeys::PlayDateOld, sDate);
        OfferDay(0);
        return;
    }
    const std::optional<DateTime> last = DateTime::Parse(stored);
    if (!last) {
        // The calendar goes on from today rather than never again.
        engine().log().Write("DailyRewards: the stored day \"" + UrlPolicy::Printable(stored) +
                             "\" does not read as a date; today takes its place");
        // Only the date is replaced. PlayGameCount and dailyClaimed stay, so no new day is offered
        // now, and tomorrow's visit sees a gap of one day.
        SavedKeys::Set(SavedKeys::PlayDateOld, today->ToText());
        return;
    }
    // Gaps of 1 day and of 8 or more get past the next test. The others return before PlayDateOld
    // is written, so the gap goes on being measured from the same stored day.
    const int64_t days = (today->Date() - last->Date()).Days();
    // The same day, a clock gone back, or a gap of a few days: nothing changes.
    if (days <= 0 || (days >= 2 && days <= kDays)) return;
    if (days > kDays) {
        OfferDay(0);
    } else {
        // The day after the stored one; after the seventh day the calendar starts again.
        const int day = SavedKeys::Get(SavedKeys::PlayGameCount);
        // The stored day counts from 1, so it is already the index of the following reward: a
        // stored 3 offers index 3, which is day 4. A stored 7, or a value out of range, goes back
        // to index 0.
        OfferDay(day >= 1 && day < kDays ? day : 0);
    }
    SavedKeys::Set(SavedKeys::PlayDateOld, today->ToText());
}

// Redraws the calendar from the store alone. A stored day outside 1 to 7 leaves glows and buttons
// as they are.
void DailyRewards::SetTickMarkOnDailyreward() {
    const int day = SavedKeys::Get(SavedKeys::PlayGameCount);
    if (day < 1 || day > kDays) return;
    const int i = day - 1;
    // A visit after the day was granted offers that day's reward too.
    gameCount = i;
    const bool claimed = SavedKeys::Is(SavedKeys::dailyClaimed, SavedKeys::kTrue);
    // The glow marks what comes next. With day 3 stored, i is 2: unclaimed lights place 2, claimed
    // lights place 3.
    const int lit = claimed ? i + 1 : i;
    for (int j = 0; static_cast<size_t>(j) < outlineGlow.size(); ++j)
        MenuSteps::SetActive(outlineGlow[static_cast<size_t>(j)], j == lit);
    SetInteractable(claimBtn.get(), !claimed);
    if (claimed)
        if (GameObject* b = At(rewardButtons, i)) SetInteractable(b->GetComponent<Button>(), false);
}

// The UI's selected object counts only if it belongs to this calendar, so an unrelated control is
// never switched off by a claim.
Button* DailyRewards::PressedButton() const {
    const UISystem* ui = engine().system<UISystem>();
    GameObject* pressed = ui ? ui->selected() : nullptr;
    bool ours = claimBtn && pressed == claimBtn->gameObject();
    // The test of b keeps an empty slot from matching a null selection, so pressed is not null
    // whenever ours is true.
    for (const auto& b : rewardButtons) ours = ours || (b && b.get() == pressed);
    Button* button = ours ? pressed->GetComponent<Button>() : nullptr;
    return button ? button : claimBtn.get();
}

// Works on a copy of gameCount. A value outside 0 to 6 pays nothing, and At guards the tick lookup
// separately because tickImage may have another length.
void DailyRewards::ClaimBtnClicked() {
    const int i = gameCount;
    if (i >= 0 && i < kDays) {
        Give(kRewards[i]);
        Toast(kRewards[i].confirmation);
        // The gun of the last day leaves the claimed flag as it is.
        if (i < kDays - 1) ActivateOutlineGlow(i);
    }
    SetInteractable(PressedButton(), false);
    if (Image* tick = At(tickImage, i)) {
        // Object and component are switched on separately, so it does not matter which of them the
        // scene left off.
        tick->gameObject()->SetActive(true);
        tick->SetEnabled(true);
    }
}

// Makes by small steps the picture that SetTickMarkOnDailyreward draws for a claimed day: for
// count 2, glow 2 goes off and glow 3 comes on. Storing the flag keeps a later redraw in
// agreement.
void DailyRewards::ActivateOutlineGlow(int count) {
    if (GameObject* glow = At(outlineGlow, count)) glow->SetActive(false);
    if (GameObject* b = At(rewardButtons, count)) SetInteractable(b->GetComponent<Button>(), false);
    if (GameObject* next = At(outlineGlow, count + 1)) next->SetActive(true);
    SavedKeys::Set(SavedKeys::dailyClaimed, std::string(SavedKeys::kTrue));
}

void DailyRewards::ActivateCloseBtn() {
    if (!dailyRewardCloseBtn) return;
    // The object has to be active before the tween, which grows it from nothing to its own scale.
    dailyRewardCloseBtn->SetActive(true);
    Tweener::ScaleFrom(dailyRewardCloseBtn.get(), Vector3::zero(),
                       TweenOptions{}.Duration(kSlideTime).Ease(EaseType::spring));
}

// Undoes the three visibility changes made by DailyPanel; the stored day and claim are not
// touched.
void DailyRewards::CloseButton() {
    MenuSteps::SetActive(dailyRewardPopup, false);
    MenuSteps::SetActive(menuPage, true);
    if (MenuHandler* menu = MenuHandler::instance.get())
        MenuSteps::SetActive(menu->storeCharacter, false);
}

// Rewrites the label on each update from the state of the first entry in rewardButton, a list
// separate from rewardButtons. With gameCount 2 it names day 3; a missing first button gives the
// "come back" text.
void DailyRewards::Update() {
    if (!timeReaminedToCollectNextReward) return;
    const Button* first = At(rewardButton, 0);
    timeReaminedToCollectNextReward->text =
        first && first->interactable ? "Collect Day " + std::to_string(gameCount + 1) + " Reward."
                                     : "Come back tomorrow to collect another reward";
}

VX_REFLECT(DailyRewards) {
    t.Static("instance", &DailyRewards::instance);
    t.Static("isClaimedPrefs", &DailyRewards::isClaimedPrefs, std::string("false"));
    t.Static("isLauncherRewardGained", &DailyRewards::isLauncherRewardGained,
             std::string("launcherrewardgained"));
    t.Field("url", &DailyRewards::url);
    t.Field("urlDate", &DailyRewards::urlDate);
    t.Field("sDate", &DailyRewards::sDate);
    // The registered name is a C++ keyword, so the member itself needs the trailing underscore.
    t.Field("delete", &DailyRewards::delete_);
    t.Field("dailyRewardButton", &DailyRewards::dailyRewardButton);
    t.Field("dailyRewardPopup", &DailyRewards::dailyRewardPopup);
    t.Field("dailyRewardCloseBtn", &DailyRewards::dailyRewardCloseBtn);
    t.Field("menuPage", &DailyRewards::menuPage);
    t.Field("claimBtn", &DailyRewards::claimBtn);
    t.Field("claimBtnText", &DailyRewards::claimBtnText);
    t.Field("outlineGlow", &DailyRewards::outlineGlow);
    t.Field("rewardButtons", &DailyRewards::rewardButtons);
    t.Field("tickImage", &DailyRewards::tickImage);
    t.Field("rewardButton", &DailyRewards::rewardButton);
    t.Field("timeReaminedToCollectNextReward", &DailyRewards::timeReaminedToCollectNextReward);
    t.Field("gameCount", &DailyRewards::gameCount);
    t.Field("dayCount", &DailyRewards::dayCount);
    t.Method("DailyPanel", &DailyRewards::DailyPanel);
    t.Method("DailyCheck", &DailyRewards::DailyCheck);
    t.Method("SetTickMarkOnDailyreward", &DailyRewards::SetTickMarkOnDailyreward);
    t.Method("ClaimBtnClicked", &DailyRewards::ClaimBtnClicked);
    t.Method("ActivateOutlineGlow", &DailyRewards::ActivateOutlineGlow);
    t.Method("ActivateCloseBtn", &DailyRewards::ActivateCloseBtn);
    t.Method("CloseButton", &DailyRewards::CloseButton);
}

}  // namespace vx
