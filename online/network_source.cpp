/*
 * Feeds the play loop from the session, one confirmed record a step. Next polls the session,
 * schedules local input ahead and then looks for the record of the current step; false means that
 * none has come yet or that the source has ended. Key gathers commands in commands_ for the next
 * Schedule, so a pause takes effect once it comes back in a confirmed record. UpdateShown keeps
 * the corner texts on the clock's time, apart from the steps.
 */
#include "online/network_source.h"

#include <string_view>

#include "core/byte_codec.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "objects/text.h"
#include "platform/platform.h"
#include "play/game.h"
#include "replay/replay_format.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/world_digest.h"

namespace {

// A watcher further behind than this runs to the newest step at full speed.
constexpr int32_t kCatchUpSteps = 120;
// The corner's round trip is shown anew once a second, a notice for four.
constexpr uint32_t kStatusEveryMs = 1000;
constexpr uint32_t kNoticeMs = 4000;
constexpr int kCornerX = 6;
constexpr int kCornerBelowTop = 6;
constexpr int kLineHeight = 14;
constexpr std::string_view kPausedBy = "Paused by ";

uint32_t WallMs() { return platform::gMachine.clock ? platform::gMachine.clock->Milliseconds() : 0; }

}  // namespace

// FNV-1a in 64 bits over the encoded digest. Machines compare the results, so the encoding must
// give the same bytes on all of them for the same world. Clearing bytes keeps its capacity for the
// next call.
uint64_t WorldDigestBits(std::vector<uint8_t>& bytes) {
    bytes.clear();
    cByteWriter writer(bytes);
    EncodeWorldDigest(DigestWorld(), writer);
    uint64_t hash = 14695981039346656037ULL;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
    return hash;
}

cNetworkSource::cNetworkSource(cOnlineSession& session, int32_t lastStep, void (*notice)(const std::string&))
    : session_(session), lastStep_(lastStep), notice_(notice) {
    statusText_.reserve(64);
    messageText_.reserve(128);
    digestBytes_.reserve(256);
}

cNetworkSource::~cNetworkSource() {
    delete status_;
    delete message_;
}

// The first reason stands; a later call changes neither it nor the text.
void cNetworkSource::Stop(eSessionEnd why, std::string text) {
    if (end_ != eSessionEnd::None) return;
    end_ = why;
    endText_ = std::move(text);
}

void cNetworkSource::TakeNotices() {
    for (std::string& notice : session_.TakeNotices()) {
        // The callback comes before the move, which takes the text out of notice. When several
        // come at once, the corner shows the last.
        if (notice_) notice_(notice);
        lastNotice_ = std::move(notice);
        noticeMs_ = WallMs();
    }
}

void cNetworkSource::Schedule(int32_t step) {
    cInputRecord local;
    ReadLocalInput(step, local);
    const uint8_t commands = static_cast<uint8_t>(commands_ | PadCommands(TakePadMenuPresses(), gPlay.won != 0));
    // Next may schedule several steps in a row; clearing here puts a key press into the first of
    // them alone.
    commands_ = 0;
    // Escape from a pad takes the same way as the key. It stays out of the shared record, whose
    // mask lets through pause and resume.
    if (commands & kCommandEscape) Key(27, false);
    cInputRecord shared;
    shared.commands = commands & (kCommandPause | kCommandResume);
    const std::array<int, kMostParticipants> local_slots = session_.LocalSlots();
    // Moves the input from local slots to player slots: if local_slots[5] is 3, local participant
    // 3 goes into the record as participant 5. Slots with a negative entry keep their default
    // input.
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if (const int here = local_slots[static_cast<size_t>(slot)]; here >= 0)
            shared.participants[static_cast<size_t>(slot)] = local.participants[static_cast<size_t>(here)];
    session_.Schedule(step, shared);
}

void cNetworkSource::DigestIfDue(int32_t step) {
    // Next comes here again for the same step while it waits for a record; digested_ keeps the
    // digest to one a step. As it starts at 0, the first digest is that of step 30.
    if (step <= digested_ || step % 30 != 0) return;
    digested_ = step;
    session_.Digest(step, WorldDigestBits(digestBytes_));
}

bool cNetworkSource::Next(cInputRecord& record) {
    session_.Poll(0);
    TakeNotices();
    if (Ended()) return false;
    const int32_t step = gGame.step;
    // Steps count from 0: with lastStep_ 100, step 99 is the last to run.
    if (lastStep_ > 0 && step >= lastStep_) {
        Stop(eSessionEnd::Finished, {});
        return false;
    }
    DigestIfDue(step);
    if (const int32_t differs = session_.OutOfStepAt(); differs >= 0) {
        Stop(eSessionEnd::OutOfStep, "The game went out of step at step " + std::to_string(differs) +
                                         ": the machines' worlds differ. Each keeps its replay and the state of its "
                                         "world for a report.");
        return false;
    }
    if (!session_.Watching() && session_.Phase() == eSessionPhase::Playing) {
        bool scheduled = false;
        // Fills up to the delay ahead: at step 10 with a delay of 3, if 12 is the next to
        // schedule, 12 and 13 are read now. When the delay grows, one call schedules the
        // additional steps too.
        while (session_.NextScheduled() <= step + session_.InputDelay()) {
            Schedule(session_.NextScheduled());
            scheduled = true;
        }
        if (scheduled) session_.Poll(0);  // out at once
    }
    // A moment for it to come, then the loop goes round.
    if (!session_.Confirmed(step, record)) session_.Poll(1);
    if (session_.Confirmed(step, record)) {
        hostEnded_ = (record.commands & kCommandEscape) != 0;
        return true;
    }
    // Looked at after the record, so steps already confirmed are still played when the session has
    // ended.
    if (session_.Phase() == eSessionPhase::Ended) Stop(session_.EndReason(), session_.EndText());
    return false;
}

void cNetworkSource::Key(int virtualKey, bool paused) {
    if (virtualKey == kKeyEscape) {
        // The host ends the game for all in the next step; anybody else
        // leaves it now, and the others play on.
        const bool host = session_.IsHost();
        // For the host the source goes on: its end arrives as the Escape command in a confirmed
        // record, which Next notes in hostEnded_.
        session_.Leave();
        if (!host) Stop(eSessionEnd::LeftHere, {});
        return;
    }
    if (session_.Watching()) return;
    if (virtualKey == kKeyPause) commands_ |= kCommandPause;
    else if (paused) commands_ |= kCommandResume;
}

int32_t cNetworkSource::SeekTarget() {
    const int32_t newest = session_.ConfirmedThrough();
    // -1 asks for no seek. With the newest step at 500, step 380 is 120 behind and plays on
    // normally; from step 379 the target is 500, or lastStep_ if that is lower.
    if (newest - gGame.step <= kCatchUpSteps) return -1;
    return lastStep_ > 0 ? std::min(newest, lastStep_) : newest;
}

namespace {

// The play field shows the text's box anew, where it was and where it is:
// a paused world redraws nothing by itself.
void MarkShown(const cText& text) {
    if (text.image && text.surface) text.surface->MarkDirty(text.left, text.top, text.right, text.bottom);
}

}  // namespace

bool cNetworkSource::UpdateShown() {
    if (!gSurfaces.playField) return false;
    const uint32_t now = WallMs();
    bool changed = false;
    if (!status_) {
        status_ = new cText(&gLists.infoText);
        message_ = new cText(&gLists.infoText);
        // Dated a full interval back, so the first status text is made in this same call. Unsigned
        // subtraction keeps this right even when now is below 1000.
        statusMs_ = now - kStatusEveryMs;
    }
    // The texts are made again only when they change, into the room they
    // already have.
    if (now - statusMs_ >= kStatusEveryMs) {
        statusMs_ = now;
        char text[48];
        FormatDelayText(text, sizeof text, session_.InputDelay(), session_.RoundTripMs());
        if (statusText_ != text) {
            statusText_.assign(text);
            MarkShown(*status_);
            status_->SetText(statusText_.c_str());
            changed = true;
        }
    }
    const std::string& who = session_.PausedBy();
    const bool paused = gGameClock.paused && !who.empty();
    const bool notice = !paused && !lastNotice_.empty() && now - noticeMs_ < kNoticeMs;
    // Compares the shown text with its two parts in place, so no string is built when nothing has
    // changed. A pause goes before a notice.
    const bool same = paused ? messageText_.size() == kPausedBy.size() + who.size() &&
                                   messageText_.starts_with(kPausedBy) && messageText_.ends_with(who)
                             : notice ? messageText_ == lastNotice_ : messageText_.empty();
    if (!same) {
        messageText_.assign(paused ? kPausedBy : notice ? lastNotice_ : std::string_view());
        if (paused) messageText_.append(who);
        MarkShown(*message_);
        message_->SetText(messageText_.empty() ? nullptr : messageText_.c_str());
        changed = true;
    }
    const int scroll = gSurfaces.playField->ScrollPosition();
    if (changed || scroll != shownScroll_) {
        shownScroll_ = scroll;
        // The texts lie in the play field's coordinates, so they must move with the scroll to stay
        // in the corner. Their boxes are marked before the move, to clear the old place, and after
        // it, to draw the new one.
        const int top = scroll + kScreenHeight - kCornerBelowTop;
        for (cText* text : {status_, message_}) MarkShown(*text);
        status_->SetPosition(kCornerX, top);
        message_->SetPosition(kCornerX, top - kLineHeight);
        for (cText* text : {status_, message_}) MarkShown(*text);
        changed = true;
    }
    return changed;
}
