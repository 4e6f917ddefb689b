// Editor benchmark: CPU time per keystroke (insert a character, cursor down, page down,
// and the re-wrap after a width change) in a memo of 60,000 characters and in an editor on
// a 2 MB file, replace all in that file, and its load and save time, against memcpy of the
// same bytes measured in the same run (the physical floor). Figures are medians.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "widgets/editor_model.h"
#include "widgets/text_file.h"

namespace {

using quill::editor::EditAction;
using quill::editor::EditorModel;

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Median time of op over n runs, each timed alone.
double measure(int n, const std::function<void()>& op, double (*clock)() = cpuMs) {
  std::vector<double> samples;
  samples.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double t0 = clock();
    op();
    samples.push_back(clock() - t0);
  }
  return median(samples);
}

// Prose: words of 1-10 letters, sentences, paragraphs of about lineChars per line.
std::string prose(std::size_t bytes, std::size_t paragraphChars, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(bytes + 16);
  std::size_t para = 0;
  while (out.size() < bytes) {
    const std::size_t len = 1 + rng() % 10;
    for (std::size_t i = 0; i < len; ++i) out += static_cast<char>('a' + rng() % 26);
    para += len + 1;
    if (para >= paragraphChars) {
      out += '\n';
      para = 0;
    } else {
      out += (rng() % 12 == 0) ? ". " : " ";
    }
  }
  out.resize(bytes);
  return out;
}

struct Keystrokes {
  double insert, down, pageDown, rewrap;
  double worst() const { return std::max({insert, down, pageDown}); }
};

Keystrokes keystrokes(EditorModel& m, std::size_t width, int n) {
  Keystrokes k{};
  m.setCursor(m.buffer().size() / 2, false);
  k.insert = measure(n, [&] { m.typeChar(U'x'); });
  m.perform(EditAction::TextStart);
  k.down = measure(n, [&] {
    if (m.cursorRow() + 1 >= m.layout().rowCount()) m.perform(EditAction::TextStart);
    m.perform(EditAction::LineDown);
  });
  m.perform(EditAction::TextStart);
  k.pageDown = measure(n, [&] {
    if (m.cursorRow() + m.viewHeight() >= m.layout().rowCount()) m.perform(EditAction::TextStart);
    m.perform(EditAction::PageDown);
  });
  bool wide = false;
  k.rewrap = measure(std::max(n / 20, 5), [&] {
    wide = !wide;
    m.setViewSize(width + (wide ? 1 : 0), m.viewHeight());
  });
  return k;
}

}  // namespace

int main() {
  // Memo: one answer of 60,000 characters in paragraphs of about 600.
  EditorModel memo;
  memo.setViewSize(66, 8);
  memo.setText(prose(60000, 600, 1));
  const Keystrokes mk = keystrokes(memo, 66, 4000);
  std::printf(
      "memo 60000 chars: insert %.4f ms, down %.4f ms, page down %.4f ms, re-wrap %.4f ms\n",
      mk.insert, mk.down, mk.pageDown, mk.rewrap);

  // File: 2 MB of lines of about 70 characters.
  const std::string bytes = prose(2u << 20, 70, 2);
  char dirTemplate[] = "/tmp/quill_editor_bench_XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = std::string(dirTemplate) + "/big.txt";
  if (quill::text::writeWholeFile(path, bytes) != quill::text::FileResult::Ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  EditorModel file;
  file.setViewSize(98, 26);
  const double load = measure(
      15,
      [&] {
        std::string read;
        if (quill::text::readWholeFile(path, read) != quill::text::FileResult::Ok) std::abort();
        quill::text::EditableText t = quill::text::fromFileBytes(std::move(read));
        file.setText(t.text);
      },
      wallMs);
  const Keystrokes fk = keystrokes(file, 98, 2000);
  std::printf("file 2 MB: insert %.4f ms, down %.4f ms, page down %.4f ms, re-wrap %.4f ms\n",
              fk.insert, fk.down, fk.pageDown, fk.rewrap);
  // Replace all of a two-letter pair (thousands of matches), back and forth.
  bool forth = false;
  std::size_t replaced = 0;
  const double replaceAll = measure(
      6,
      [&] {
        forth = !forth;
        file.setCursor(0, false);
        replaced = file.replaceAll(forth ? "ab" : "#@", forth ? "#@" : "ab", {});
      },
      wallMs);
  std::printf("file 2 MB: replace all (%zu matches) %.3f ms\n", replaced, replaceAll);
  const double save = measure(
      15,
      [&] {
        const std::string out = quill::text::toFileBytes(file.text(), false);
        if (quill::text::writeWholeFile(path, out) != quill::text::FileResult::Ok) std::abort();
      },
      wallMs);
  std::vector<char> target(bytes.size());
  const double copy = measure(
      50,
      [&] {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        asm volatile("" : : "r"(target.data()) : "memory");
      },
      wallMs);
  std::printf("file 2 MB: load %.3f ms, save %.3f ms (with fsync), memcpy %.3f ms\n", load, save,
              copy);
  ::unlink(path.c_str());
  ::rmdir(dirTemplate);
  std::printf(
      "per keystroke: memo %.4f ms, file %.4f ms; load %.3f ms, save %.3f ms; load/memcpy %.1f\n",
      mk.worst(), fk.worst(), load, save, copy > 0 ? load / copy : 0.0);
  return 0;
}
