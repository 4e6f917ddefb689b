// The dialog kit on FINAL CUT widgets without a terminal: dialogs built by resource name,
// tool windows that remember where they were, answer their is-it-open notice, close on 181
// and save on 246, and typed data carried in and out of every kind of control.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/notice_numbers.h"
#include "kit_fixture.h"
#include "widgets/ui/clusters.h"
#include "widgets/ui/cut_list_box.h"
#include "widgets/ui/spinner.h"

namespace quill::ui::testing {
namespace {

using widgets::DataBinding;
using widgets::TKitDialog;
using widgets::WindowBounds;
using widgets::WindowTraits;

constexpr std::string_view kResources = R"(
Dialog EveryControl title="Every control" bounds="2 3 64 21" help=2000 {
  StaticText bounds="2 0 30 1" text="Tell us:"
  InputLine bounds="2 2 20 1" maxlen=30 field=name text="~N~ame:"
  Memo bounds="2 4 30 4" field=notes
  CheckBox bounds="2 9 20 1" field=flag text="~F~lag"
  CheckBoxes bounds="34 9 24 5" field=bits {
    Item text="One"
    Item text="Two"
    Item text="Three"
  }
  RadioButtons bounds="2 11 20 5" field=choice selected=1 {
    Item text="Screenplay"
    Item text="Novel"
    Item text="Other"
  }
  ListBox bounds="34 2 16 6" field=lines {
    Item text="from the resource"
  }
  ComboBox bounds="24 2 8 1" field=type maxlen=20 flags=1 {
    Item text="Protagonist"
    Item text="Antagonist"
  }
  Spinner bounds="2 16 12 1" field=score min=0 max=100 step=2 value=50 help=3124
  Button bounds="34 16 10 1" text="~O~K" command=10 default=1
  Button bounds="46 16 10 1" text="Cancel" command=11
  Button bounds="20 16 10 1" text="~N~ext" command=5000
}
Dialog PadDialog title="Pad" bounds="0 0 40 12" {
  Memo bounds="1 1 36 8" field=text
}
Dialog SheetDialog title="Sheet" bounds="0 0 30 10" {
  InputLine bounds="1 1 20 1" maxlen=20 field=title
}
Dialog UnknownControl title="Broken" bounds="0 0 30 10" {
  Gadget bounds="1 1 10 1"
}
Dialog TooManyBoxes title="Crowded" bounds="0 0 30 20" {
  CheckBoxes bounds="1 1 20 19" {
    Item text="1"
    Item text="2"
    Item text="3"
    Item text="4"
    Item text="5"
    Item text="6"
    Item text="7"
    Item text="8"
    Item text="9"
    Item text="10"
    Item text="11"
    Item text="12"
    Item text="13"
    Item text="14"
    Item text="15"
    Item text="16"
    Item text="17"
  }
}
StatusLine NotADialog {
  StatusKey text="~F1~ Help" command=9
}
)";

// A tool window that counts its saves and records the commands it was given.
class TPad : public TKitDialog {
 public:
  // openToolWindow reads these from the window's type. The resource name is also the key under
  // which the place is remembered, and of firstBounds only the corner counts: the size comes from
  // the resource.
  static constexpr WindowTraits kTraits{
      .resource = "PadDialog", .isOpenNotice = 243, .firstBounds = {4, 2, 66, 21}};
  // The counter belongs to the test and must outlive the window, which keeps a reference so that
  // saves can still be read once it is closed.
  TPad(finalcut::FWidget* parent, int& saves) : TKitDialog(parent), saves_(saves) {}
  std::vector<int> commands;

 protected:
  void saveData() override { ++saves_; }
  // Recorded before the base class acts on it, so commands that close the window are in the list
  // as well.
  void onCommand(int command) override {
    commands.push_back(command);
    TKitDialog::onCommand(command);
  }

 private:
  int& saves_;
};

// A second tool window with a resource and a notice of its own, to show that windows do not answer
// for each other and that notices for all reach both.
class TSheet final : public TKitDialog {
 public:
  static constexpr WindowTraits kTraits{
      .resource = "SheetDialog", .isOpenNotice = 307, .firstBounds = {0, 0, 79, 23}};
  TSheet(finalcut::FWidget* parent, int& saves) : TKitDialog(parent), saves_(saves) {}

 protected:
  void saveData() override { ++saves_; }

 private:
  int& saves_;
};

class DialogKit : public KitFixture {
 protected:
  DialogKit() : KitFixture(kResources) {}
};

TEST_F(DialogKit, BuildsByNameAndTellsWhichResourceItCannotGet) {
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->getText().toString(), "Every control");
  EXPECT_EQ(dialog->getWidth(), 64u);
  EXPECT_EQ(dialog->getHeight(), 21u);
  // The resource gives left, top, width and height, while WindowBounds holds left, top, right and
  // bottom: 2 + 64 = 66 and 3 + 21 = 24.
  EXPECT_EQ(dialog->bounds(), (WindowBounds{2, 3, 66, 24}));
  EXPECT_EQ(dialog->defaultCommand(), 10);
  for (const char* field : {"name", "notes", "flag", "bits", "choice", "lines", "type", "score"})
    EXPECT_NE(dialog->fields().find(field), nullptr) << field;
  EXPECT_TRUE(prompter_.errors.empty());

  // Four different causes, namely no such name, an unknown control, too many boxes and a resource
  // that is no dialog, lead to one and the same message with the name in it.
  for (const char* name : {"NoSuchDialog", "UnknownControl", "TooManyBoxes", "NotADialog"}) {
    prompter_.errors.clear();
    EXPECT_FALSE(widgets::buildDialog(kit_, name)) << name;
    EXPECT_EQ(prompter_.errors,
              std::vector<std::string>{"Can't get resource '" + std::string(name) + "'"});
  }
  // Nothing half-built stays behind.
  EXPECT_EQ(windowsOf<TKitDialog>().size(), 1u);

  // Built directly, the dialog gives the precise reason that buildDialog replaces by its general
  // message.
  TKitDialog broken(&rootWidget());
  std::string error;
  EXPECT_FALSE(broken.build(*resources_.dialog("UnknownControl"), &help_, &error));
  EXPECT_EQ(error, "line 36: there is no control called \"Gadget\"");
}

TEST_F(DialogKit, ControlsTakeTheDialogsHelpUnlessTheyHaveTheirOwnAndForgetItWhenItGoes) {
  auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(help_.of(dialog.get()), 2000);
  // The input line names no help number in the resource and so gets the dialog's 2000, whereas the
  // spinner keeps its own 3124.
  EXPECT_EQ(help_.of(dialog->fields().find("name")), 2000);
  EXPECT_EQ(help_.of(dialog->fields().find("score")), 3124);
  dialog.reset();
  // The help contexts are kept outside the dialog by widget, so entries left behind would point at
  // widgets that are gone.
  EXPECT_TRUE(help_.contexts.empty());
}

TEST_F(DialogKit, ToolWindowOpensWhereItWasLastClosedForTheSession) {
  int saves = 0;
  TPad* pad = widgets::openToolWindow<TPad>(kit_, places_, saves);
  ASSERT_TRUE(pad);
  // Its first corner, the size from the resource.
  EXPECT_EQ(pad->bounds(), (WindowBounds{4, 2, 44, 14}));
  // FINAL CUT counts screen positions from 1 and WindowBounds from 0, so (11, 6) becomes left 10
  // and top 5; with the size of 40 x 12 the other corner is 50, 17.
  pad->setPos(finalcut::FPoint{11, 6});
  ASSERT_TRUE(pad->close());
  EXPECT_EQ(places_.get("PadDialog", {}), (WindowBounds{10, 5, 50, 17}));

  pad = widgets::openToolWindow<TPad>(kit_, places_, saves);
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->bounds(), (WindowBounds{10, 5, 50, 17}));
  ASSERT_TRUE(pad->close());

  // The rectangles belong to the object passed in: another session starts afresh.
  widgets::RememberedBounds otherSession;
  pad = widgets::openToolWindow<TPad>(kit_, otherSession, saves);
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->bounds(), (WindowBounds{4, 2, 44, 14}));
  ASSERT_TRUE(pad->close());

  // A corner remembered on a larger screen is brought back onto this one (80 x 24 here).
  places_.remember("PadDialog", {70, 30, 110, 42});
  pad = widgets::openToolWindow<TPad>(kit_, places_, saves);
  ASSERT_TRUE(pad);
  // The window is 40 x 12 and has to end at column 80 and row 24, so the corner moves from 70, 30
  // to 80 - 40 = 40 and 24 - 12 = 12.
  EXPECT_EQ(pad->bounds(), (WindowBounds{40, 12, 80, 24}));
}

TEST_F(DialogKit, ToolWindowAnswersItsOwnIsItOpenNoticeAndOpensOnce) {
  int saves = 0;
  TPad* pad = widgets::openToolWindow<TPad>(kit_, places_, saves);
  ASSERT_TRUE(pad);
  // deliver hands back the window that answered, so the pointer shows both that it is open and
  // which one it is.
  EXPECT_EQ(bus_.deliver(243), pad);
  EXPECT_EQ(bus_.deliver(307), nullptr);  // another tool's question
  EXPECT_EQ(bus_.deliver(notice::AnswerChanged, 5), nullptr);

  // Moved away from its first corner, so that opening it again would be noticed if it put the
  // window back there.
  pad->setPos(finalcut::FPoint{21, 3});
  EXPECT_EQ(widgets::openToolWindow<TPad>(kit_, places_, saves), pad);
  EXPECT_EQ(windowsOf<TPad>().size(), 1u);
  EXPECT_EQ(pad->bounds().left, 20);  // brought forward where it stands

  ASSERT_TRUE(pad->close());
  EXPECT_EQ(bus_.deliver(243), nullptr);  // closed, waiting to be deleted
  TPad* again = widgets::openToolWindow<TPad>(kit_, places_, saves);
  ASSERT_TRUE(again);
  // The closed window still exists until it is deleted, so the new one cannot have its address;
  // equal pointers would mean the closed window was handed out again.
  EXPECT_NE(again, pad);
  EXPECT_EQ(bus_.deliver(243), again);
}

TEST_F(DialogKit, SaveAllReachesEveryToolWindowAndStoryClosingClosesThemAll) {
  int padSaves = 0;
  int sheetSaves = 0;
  TPad* pad = widgets::openToolWindow<TPad>(kit_, places_, padSaves);
  TSheet* sheet = widgets::openToolWindow<TSheet>(kit_, places_, sheetSaves);
  ASSERT_TRUE(pad && sheet);

  EXPECT_FALSE(bus_.notify(notice::SaveAll));  // every window saves: none consumes it
  EXPECT_EQ(padSaves, 1);
  EXPECT_EQ(sheetSaves, 1);

  // Only the sheet is moved. Closing by notice must remember places just as close() does: (3, 4)
  // becomes 2, 3, and the pad keeps its first corner.
  sheet->setPos(finalcut::FPoint{3, 4});
  EXPECT_FALSE(bus_.notify(notice::StoryClosing));
  EXPECT_FALSE(pad->isShown());
  EXPECT_FALSE(sheet->isShown());
  EXPECT_EQ(bus_.deliver(243), nullptr);
  EXPECT_EQ(bus_.deliver(307), nullptr);
  EXPECT_EQ(places_.get("SheetDialog", {}), (WindowBounds{2, 3, 32, 13}));
  EXPECT_EQ(places_.get("PadDialog", {}), (WindowBounds{4, 2, 44, 14}));

  EXPECT_FALSE(bus_.notify(notice::SaveAll));  // closed windows save no more
  // Still the one save from before: neither closing with the story nor the SaveAll after it added
  // another.
  EXPECT_EQ(padSaves, 1);
}

TEST_F(DialogKit, ButtonsAndEnterSendTheirCommandsAndCancelOrCloseEndAToolWindow) {
  // Commands 11 and 4 end the window, while 5000 and the default button's 10 reach it and leave it
  // open.
  const struct {
    int command;
    bool closes;
  } cases[] = {{5000, false}, {10, false}, {11, true}, {4, true}};
  for (const auto& c : cases) {
    int saves = 0;
    TPad* pad = widgets::openToolWindow<TPad>(kit_, places_, saves);
    ASSERT_TRUE(pad);
    // The third argument marks a press still under way. The list below must hold the second call's
    // command alone, so this one was not passed on.
    pad->onControlCommand(60, nullptr, true);  // a button being pressed: no command
    pad->onControlCommand(c.command, nullptr, false);
    EXPECT_EQ(pad->commands, std::vector<int>{c.command});
    EXPECT_EQ(bus_.deliver(243) == nullptr, c.closes) << c.command;
    // A window left open would be handed out again in the next round, with the old commands still
    // in its list.
    if (!c.closes) pad->close();
  }

  // In a built dialog a button's click and Enter reach the dialog as commands.
  int saves = 0;
  TPad dialog(&rootWidget(), saves);
  // build takes the controls it is given, so a TPad can carry EveryControl here although its
  // traits name PadDialog.
  ASSERT_TRUE(dialog.build(*resources_.dialog("EveryControl"), nullptr, nullptr));
  // The button is found by its text, where the resource's ~N~ has become the library's & before
  // the hot letter.
  for (auto* child : dialog.getChildren())
    if (auto* button = dynamic_cast<finalcut::FButton*>(child);
        button && button->getText() == "&Next")
      button->emitCallback("clicked");
  // Enter is sent to the dialog itself and has to come out as the command of the default button,
  // 10.
  finalcut::FKeyEvent enter{finalcut::Event::KeyPress, finalcut::FKey::Enter};
  finalcut::FApplication::sendEvent(&dialog, &enter);
  EXPECT_EQ(dialog.commands, (std::vector<int>{5000, 10}));
}

// Everything the test dialog's controls carry.
struct Everything {
  std::string name;
  std::string notes;
  bool flag = false;
  // One bit for each box, the first box in the lowest bit.
  std::uint16_t bits = 0;
  // Counted from 0, as is the focus in the list below.
  int choice = 0;
  std::vector<std::string> lines;
  int focus = 0;
  std::string type;
  std::vector<std::string> types;
  int score = 0;
  // Lets the round trip compare all fields at once; PrintTo below makes GoogleTest show them
  // readably when they differ.
  bool operator==(const Everything&) const = default;
  friend void PrintTo(const Everything& e, std::ostream* out) {
    *out << "{" << e.name << " | " << e.notes << " | " << e.flag << " | " << e.bits << " | "
         << e.choice << " | " << ::testing::PrintToString(e.lines) << " @" << e.focus << " | "
         << e.type << " of " << ::testing::PrintToString(e.types) << " | " << e.score << "}";
  }
};

// The list and the combo box are each bound twice, and the member's type decides which part is
// carried: a number the focused row, a string the combo's text, a vector the entries. The focus
// stands before the entries here, and the round trip needs it to come back all the same.
const DataBinding<Everything> kEverything{
    {"name", &Everything::name},   {"notes", &Everything::notes},   {"flag", &Everything::flag},
    {"bits", &Everything::bits},   {"choice", &Everything::choice}, {"lines", &Everything::focus},
    {"lines", &Everything::lines}, {"type", &Everything::type},     {"type", &Everything::types},
    {"score", &Everything::score},
};

TEST_F(DialogKit, TypedDataRoundTripsThroughEveryKindOfControl) {
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  // unmatched names the bindings that find no control able to carry them; with none left, each
  // value below does pass through a control.
  EXPECT_TRUE(kEverything.unmatched(dialog->fields()).empty());

  // What the resource puts there: the radio choice, the list and combo entries, the value.
  Everything initial;
  // store copies from the controls into the struct, load from the struct into the controls.
  kEverything.store(initial, dialog->fields());
  EXPECT_EQ(initial.choice, 1);
  EXPECT_EQ(initial.lines, std::vector<std::string>{"from the resource"});
  // The resource lists Protagonist first, so the combo box sorts its entries; the types in the
  // data below are in sorted order for that reason, or the comparison would fail.
  EXPECT_EQ(initial.types, (std::vector<std::string>{"Antagonist", "Protagonist"}));
  EXPECT_EQ(initial.score, 50);

  // Each value differs from what the resource sets, so a field that load left out would be
  // noticed. The notes hold a 0xFF byte, a line break and two-byte UTF-8 letters, which must come
  // back byte for byte, and the combo's text is not one of its entries.
  const Everything data{.name = "Maggie",
                        .notes = "First line\xff\r\nsecond, \xc3\xa9t\xc3\xa9",
                        .flag = true,
                        .bits = 0b101,
                        .choice = 2,
                        .lines = {"Alpha", "Beta", "Gamma"},
                        .focus = 1,
                        .type = "Antagonist",
                        .types = {"Love Interest", "Protagonist"},
                        .score = 74};
  kEverything.load(data, dialog->fields());
  Everything back;
  kEverything.store(back, dialog->fields());
  EXPECT_EQ(back, data);

  // What the writer changes comes back.
  auto& boxes = dynamic_cast<widgets::TCheckBoxes&>(*dialog->fields().find("bits"));
  // Box 1 joins boxes 0 and 2, so 0b101 becomes 0b111.
  boxes.box(1).setChecked(true);
  auto& radios = dynamic_cast<widgets::TRadioButtons&>(*dialog->fields().find("choice"));
  // Checking one button must clear the one chosen before, number 2; this is checked below on the
  // button as well as through the value.
  radios.button(0).setChecked(true);
  // Counts in steps of the resource's step=2: 74 - 3 * 2 = 68.
  dynamic_cast<widgets::TSpinner&>(*dialog->fields().find("score")).stepBy(-3);
  kEverything.store(back, dialog->fields());
  EXPECT_EQ(back.bits, 0b111);
  EXPECT_EQ(back.choice, 0);
  EXPECT_FALSE(radios.button(2).isChecked());
  EXPECT_EQ(back.score, 68);

  // Values a control cannot hold are brought into its range.
  Everything wild = data;
  wild.choice = 7;
  wild.score = 101;
  wild.focus = 9;
  wild.bits = 0xFFFF;
  kEverything.load(wild, dialog->fields());
  kEverything.store(back, dialog->fields());
  EXPECT_EQ(back.choice, 2);
  EXPECT_EQ(back.score, 100);
  EXPECT_EQ(back.focus, 2);
  EXPECT_EQ(back.bits, 0b111);
}

// Nothing stored is cut on its way through a dialog: a memo takes a text of any length, a
// line a text longer than it lets the writer type.
TEST_F(DialogKit, LongStoredTextsComeBackWholeAndALineIsFilledSelected) {
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  Everything data;
  // More than 65535 characters, so a length held in 16 bits anywhere on the way would be noticed.
  data.notes.assign(70000, 'x');
  // 44 characters, 14 more than the line's maxlen, which limits typing but not what is loaded.
  data.name = "Theodora Quinlan-Harper of the Western Isles";  // the line takes 30
  kEverything.load(data, dialog->fields());
  Everything back;
  kEverything.store(back, dialog->fields());
  EXPECT_EQ(back.notes.size(), 70000u);
  EXPECT_EQ(back.name, data.name);
  EXPECT_TRUE(dynamic_cast<widgets::TCInputLine&>(*dialog->fields().find("name")).allSelected());
}

// Records with 16-bit words (a stored selection, a palette number) bind as they are.
TEST_F(DialogKit, RadioButtonsAndSpinnersCarrySixteenBitWordsToo) {
  struct Words {
    std::uint16_t choice = 0;
    std::uint16_t score = 0;
  };
  // The same two controls carried int members in the test above; here the binding has to fit
  // unsigned 16-bit ones.
  const DataBinding<Words> binding{{"choice", &Words::choice}, {"score", &Words::score}};
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(binding.unmatched(dialog->fields()).empty());
  binding.load(Words{2, 88}, dialog->fields());
  Words back;
  binding.store(back, dialog->fields());
  EXPECT_EQ(back.choice, 2);
  EXPECT_EQ(back.score, 88);
}

TEST_F(DialogKit, FieldsTheDialogLacksOrHoldsInAnotherKindKeepTheirValues) {
  // The defaults double as the expected values: a member without a fitting control must still hold
  // them after store.
  struct Partial {
    std::string missing = "kept";
    std::string flag = "kept too";  // a check box carries no text
    bool onOff = true;
  };
  const DataBinding<Partial> binding{
      {"missing", &Partial::missing}, {"flag", &Partial::flag}, {"flag", &Partial::onOff}};
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  // The check box is bound twice, and only the binding to a string fails; the one to a bool is
  // carried, so "flag" is listed once.
  EXPECT_EQ(binding.unmatched(dialog->fields()), (std::vector<std::string>{"missing", "flag"}));
  Partial partial;
  binding.load(partial, dialog->fields());
  Partial back;
  // Set against the default of true, so that the true expected below can only have come from the
  // check box.
  back.onOff = false;
  binding.store(back, dialog->fields());
  EXPECT_EQ(back.missing, "kept");
  EXPECT_EQ(back.flag, "kept too");
  EXPECT_TRUE(back.onOff);
}

TEST_F(DialogKit, TheKeyboardStartsOnTheFirstControlThatTakesIt) {
  const auto dialog = widgets::buildDialog(kit_, "EveryControl");
  ASSERT_TRUE(dialog);
  // The static text stands before the input line in the resource but takes no keyboard input, so
  // it is passed over.
  EXPECT_TRUE(dialog->fields().find("name")->hasFocus());

  // Where the first is a radio cluster, on its chosen button.
  constexpr std::string_view kChoice = R"(
Dialog Choice title="Type" bounds="0 0 30 10" {
  StaticText bounds="1 1 20 1" text="Create it as:"
  RadioButtons bounds="2 3 20 4" field=type {
    Item text="~S~creenplay"
    Item text="~N~ovel"
  }
})";
  std::string error;
  const auto file = ResourceFile::parse(kChoice, &error);
  ASSERT_TRUE(file) << error;
  TKitDialog choice(&rootWidget());
  // Built with neither help nor an error text, both of which may be null.
  ASSERT_TRUE(choice.build(controlSpecOf(*file->find("Choice")), nullptr, nullptr));
  auto& radios = dynamic_cast<widgets::TRadioButtons&>(*choice.fields().find("type"));
  // The value has to be set before focusStart, which looks for the button chosen at that moment:
  // with 1 set, the keyboard goes to the second button and not to the first.
  radios.setValue(1);
  choice.focusStart();
  EXPECT_TRUE(radios.button(1).hasFocus());
  EXPECT_EQ(radios.button(1).getText().toString(), "&Novel");  // the hot letter marked
}

// Every dialog of the shipped resource file builds with the kit: no control of a kind that
// has no builder, none with properties its builder refuses.
TEST(ShippedDialogs, EveryDialogOfTheResourceFileBuilds) {
  std::string error;
  const auto file = ResourceFile::load(QUILL_SOURCE_DIR "/resources/quill3.rsc", &error);
  ASSERT_TRUE(file) << error;
  int dialogs = 0;
  for (const std::string& name : file->names()) {
    // The file holds resources of other kinds too, which the dialog builder is not meant for.
    if (file->find(name)->kind != "Dialog") continue;
    ++dialogs;
    // A new dialog for each resource, gone at the end of the round, so none is built on top of the
    // controls of another.
    TKitDialog dialog(&rootWidget());
    EXPECT_TRUE(dialog.build(controlSpecOf(*file->find(name)), nullptr, &error))
        << name << ": " << error;
  }
  // Without a lower bound the test would pass for a file in which no dialog was found at all.
  EXPECT_GE(dialogs, 5);
}

}  // namespace
}  // namespace quill::ui::testing
