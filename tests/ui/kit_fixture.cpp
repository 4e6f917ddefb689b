// The root widget of the UI tests and the kit fixture.
#include "kit_fixture.h"

namespace quill::ui::testing {
namespace {

finalcut::FWidget* root = nullptr;

// The library allows one root per process: made on first use, deleted after the last test.
class RootEnvironment final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete root;
    root = nullptr;
  }
};

[[maybe_unused]] const ::testing::Environment* const kRootEnvironment =
    ::testing::AddGlobalTestEnvironment(new RootEnvironment);

std::unique_ptr<ResourceFile> parsed(std::string_view text) {
  std::string error;
  auto file = ResourceFile::parse(text, &error);
  if (!file) ADD_FAILURE() << "the test resources do not parse: " << error;
  return file;
}

}  // namespace

finalcut::FWidget& rootWidget() {
  if (!root) {
    root = new finalcut::FWidget(nullptr);
    widgets::registerStandardControls();
  }
  return *root;
}

KitFixture::KitFixture(std::string_view resourceText)
    : file_(parsed(resourceText)),
      resources_(file_.get()),
      kit_{resources_, help_, prompter_, bus_, &rootWidget()} {}

KitFixture::~KitFixture() {
  // The windows a test opened and left to the desktop.
  const std::vector<finalcut::FObject*> children(rootWidget().getChildren().begin(),
                                                 rootWidget().getChildren().end());
  for (finalcut::FObject* child : children) delete child;
}

}  // namespace quill::ui::testing
