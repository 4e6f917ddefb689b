// The recovery journal at idle, the save on SIGHUP and SIGTERM, and the recovery offer.
#include "app/ui/unsaved_work.h"

#include <signal.h>

#include <csignal>
#include <cstdio>

#include "app/ui/desk.h"
#include "app/ui/quill_app.h"
#include "app/ui/window_arrange.h"
#include "questions/placeholders.h"
#include "questions/ui/point_editor_window.h"
#include "questions/ui/question_window.h"

namespace quill::ui {
namespace {

// Set by the handler, read at idle: the handler itself does nothing else, so a second signal
// during the save changes nothing.
volatile std::sig_atomic_t endRequested = 0;

extern "C" void requestEnd(int) { endRequested = 1; }

void catchEndSignals() {
  struct sigaction action {};
  action.sa_handler = requestEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  (void)sigaction(SIGHUP, &action, nullptr);
  (void)sigaction(SIGTERM, &action, nullptr);
}

// The journal is written once the keyboard has rested this long, or this long after the
// first key it does not hold yet, whichever comes first (a flush to the disk takes ~10 ms:
// not on every key, not in the middle of a burst when a pause comes soon). It is looked at
// now and then without keys too: a save by the timer empties it.
constexpr auto kQuietTime = std::chrono::milliseconds(250);
constexpr auto kLongestWait = std::chrono::milliseconds(900);
constexpr auto kFullCheckInterval = std::chrono::seconds(2);
// Esc sent to modal dialogs before the save goes on underneath whatever is still open.
constexpr int kEscapesBeforeSaving = 40;
// Lines of the recovery offer that name texts.
constexpr std::size_t kNamedInOffer = 6;

}  // namespace

void UnsavedWork::install() {
  app_.addIdleTask([this] { idle(); });
}

std::vector<UnsavedText> UnsavedWork::gather() const {
  std::vector<UnsavedText> texts;
  for (finalcut::FDialog* window : desktopWindows()) {
    if (auto* question = dynamic_cast<TQuestionWindow*>(window)) {
      questions::QuestionSession& session = question->session();
      if (!session.hasUnsavedAnswer()) continue;
      const questions::SessionState& s = session.state();
      UnsavedText t;
      t.kind = s.inFollowUp ? UnsavedText::Kind::FollowUpReply : UnsavedText::Kind::Answer;
      t.question = s.question;
      t.firstId = s.firstId;
      t.secondId = s.secondId;
      t.followUp = s.inFollowUp ? s.followUpNumber : std::int16_t(0);
      t.asked = s.questionText;
      t.text = question->answerText();
      questions::trimTrailingSpace(t.text);
      if (!t.text.empty()) texts.push_back(std::move(t));
    } else if (auto* editor = dynamic_cast<TPointEditorWindow*>(window)) {
      if (!editor->hasUnsavedText()) continue;
      UnsavedText t;
      t.kind = UnsavedText::Kind::Point;
      t.question = std::int16_t(editor->listQuestion());
      t.pointId = editor->pointId();
      t.text = editor->textToStore();
      if (!t.text.empty()) texts.push_back(std::move(t));
    }
  }
  return texts;
}

void UnsavedWork::keepJournal() {
  if (!story_.isOpen() || story_.readOnly()) {
    written_path_.clear();
    written_.clear();
    return;
  }
  const std::string path = journalPath(story_.path());
  if (path != written_path_) written_.clear();
  if (path != postponed_path_) {
    postponed_.clear();
    postponed_path_.clear();
  }
  std::vector<UnsavedText> texts = postponed_;
  for (UnsavedText& t : gather()) texts.push_back(std::move(t));
  if (texts.empty()) {
    // Everything is in the story: the journal of this run goes. One left by an earlier run
    // stays until the story is opened and the writer has decided about it.
    if (path == written_path_) (void)removeJournal(path);
    written_path_.clear();
    written_.clear();
    return;
  }
  std::vector<unsigned char> bytes = encodeJournal(texts);
  if (path == written_path_ && bytes == written_) return;
  if (writeJournal(path, texts)) {
    written_path_ = path;
    written_ = std::move(bytes);
  }
}

void UnsavedWork::idle() {
  if (!signals_installed_) {
    // The windowing library sets its own handlers while it starts; ours come after them.
    signals_installed_ = true;
    catchEndSignals();
  }
  if (endRequested) {
    saveAndEnd();
    return;
  }
  const Clock::time_point now = Clock::now();
  const std::uint64_t keys = app_.keys().handledCount();
  if (keys != keys_seen_) {
    keys_seen_ = keys;
    last_key_ = now;
    if (!keys_pending_) {
      keys_pending_ = true;
      first_pending_key_ = now;
    }
  }
  const bool due =
      keys_pending_ && (now - last_key_ >= kQuietTime || now - first_pending_key_ >= kLongestWait);
  if (!due && now < next_full_check_) return;
  keys_pending_ = false;
  next_full_check_ = now + kFullCheckInterval;
  keepJournal();
}

void UnsavedWork::saveAndEnd() {
  if (ending_) return;
  // Nobody may be there to answer: no box waits for a key from here on.
  app_.messageBoxes().setUnattended(true);
  // A dialog or menu that is open is left with Esc first, so that the code that opened it
  // finishes before the story closes underneath it.
  const bool open = app_.modalDialogs() > 0 || finalcut::FWidget::getOpenMenu();
  if (open && escapes_sent_ < kEscapesBeforeSaving) {
    ++escapes_sent_;
    app_.keys().inject(finalcut::FKey::Escape);
    return;
  }
  ending_ = true;
  if (story_.isOpen()) {
    (void)desk_.storeWindows();
    // What could not be stored stays in the journal for the next start.
    keepJournal();
    (void)story_.closeStory();
  }
  finalcut::FApplication::exit(0);
}

void UnsavedWork::offerRecovery() {
  if (!story_.isOpen() || story_.readOnly()) return;
  const std::string path = journalPath(story_.path());
  const auto journal = readJournal(path);
  if (!journal) return;
  const std::vector<UnsavedText> texts = textsToRecover(ctx_, *journal);
  if (texts.empty()) {
    (void)removeJournal(path);
    return;
  }
  std::string offer = "Quillmate III ended before it could save what was typed here:\n";
  for (std::size_t i = 0; i < texts.size() && i < kNamedInOffer; ++i)
    offer += "  " + describeUnsaved(texts[i]) + "\n";
  if (texts.size() > kNamedInOffer)
    offer += "  and " + std::to_string(texts.size() - kNamedInOffer) + " more\n";
  offer += "Put these texts into the story now?";
  const Answer answer = ctx_.prompter.confirm(offer);
  if (answer == Answer::Cancel) {
    postponed_path_ = path;
    postponed_ = texts;
    return;
  }
  if (answer == Answer::Yes) {
    const std::vector<UnsavedText> left = storeRecovered(ctx_, texts);
    // A text with no place left in the story still goes into its dialog file.
    for (const UnsavedText& t : left)
      questions::logToDialog(ctx_.databases,
                             {"Recovered, no place left: " + describeUnsaved(t), t.text});
    if (!left.empty())
      ctx_.prompter.error(std::to_string(left.size()) +
                          " recovered text(s) had no place left in the story (their "
                          "characters or plot points are gone); the dialog file keeps them.");
  }
  (void)removeJournal(path);
}

void UnsavedWork::forgetJournal(const std::string& storyPath) {
  (void)removeJournal(journalPath(storyPath));
}

void UnsavedWork::moveJournal(const std::string& from, const std::string& to) {
  const std::string old = journalPath(from);
  if (std::FILE* f = std::fopen(old.c_str(), "rb")) {
    std::fclose(f);
    (void)std::rename(old.c_str(), journalPath(to).c_str());
  }
}

}  // namespace quill::ui
