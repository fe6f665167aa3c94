#include "comments/CCmt.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/UserPrompt.h"
#include "text/Messages.h"
#include "text/TextFile.h"
#include "text/Tokenizer.h"

namespace tavo {
namespace {

constexpr std::string_view kDelimiters = ",\n";

bool IsBlank(std::string_view piece) {
  return piece.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A piece gives one entry: name and comment when it has two tokens, else an entry
// with both empty (a line without a comma, an empty line).
CCmtStr ParseEntry(std::string_view piece) {
  Tokenizer t(piece);
  auto first = t.Next(kDelimiters);
  auto second = first ? t.Next(kDelimiters) : std::nullopt;
  if (first && second) return CCmtStr(std::string(*first), std::string(*second));
  return CCmtStr();
}

// The temporary file could not be made (no folder, no right, read-only) versus a
// failure while writing it out.
bool IsOpenFailure(std::error_code ec) {
  switch (ec.value()) {
    case EACCES:
    case EPERM:
    case ENOENT:
    case ENOTDIR:
    case EROFS:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EMFILE:
    case ENFILE:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CCmt::Load(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return false;
  LoadText(*bytes);
  return true;
}

void CCmt::LoadText(std::string_view bytes) {
  TextPieceReader reader{std::string(bytes), kTextPieceBytes};
  std::string piece;
  while (reader.Next(piece)) {
    if (IsBlank(piece)) continue;
    if (!Append(ParseEntry(piece))) break;
  }
}

void CCmt::Save(const std::string& folder, const std::string& fileName, IUserPrompt& prompt) const {
  std::string bytes;
  for (const auto& e : entries_) {
    bytes += e->name;
    bytes += ',';
    bytes += e->comment;
    bytes += "\r\n";
  }
  // Written whole beside the old file and renamed over it: a failed save keeps the old file.
  std::error_code ec = WriteFileAtomic(folder + "/" + fileName, bytes);
  if (!ec) return;
  prompt.Show(IsOpenFailure(ec) ? kMsgCommentFileOpenFailed : kMsgCommentFileWriteFailed, {},
              PromptIcon::Exclamation);
}

// A lookup does not mark the table changed: nothing in it changed, and writing the
// file back on close would rewrite a file the user never edited, dropping what the
// reader does not keep (a third field, the text after a leading comma).
std::string CCmt::Lookup(std::string_view name) {
  auto it = firstByName_.find(name);
  return it == firstByName_.end() ? std::string() : it->second->comment;
}

bool CCmt::IsNameFree(std::string_view name) const { return !firstByName_.contains(name); }

CCmtStr* CCmt::Append(const CCmtStr& entry) {
  try {
    entries_.push_back(std::make_unique<CCmtStr>(entry));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  try {
    firstByName_.try_emplace(entry.name, entries_.back().get());
  } catch (const std::bad_alloc&) {
    entries_.pop_back();
    return nullptr;
  }
  return entries_.back().get();
}

void CCmt::IndexFirst(const std::string& name) {
  firstByName_.erase(name);
  for (const auto& e : entries_)
    if (e->name == name) {
      firstByName_.emplace(name, e.get());
      return;
    }
}

CCmtStr* CCmt::Add(const CCmtStr& entry) {
  CCmtStr* stored = Append(entry);
  if (stored) changed = 1;
  return stored;
}

void CCmt::Remove(const CCmtStr* entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
  if (it == entries_.end()) return;
  const std::string name = (*it)->name;
  entries_.erase(it);
  IndexFirst(name);
}

void CCmt::SetEntry(CCmtStr* entry, std::string name, std::string comment) {
  const std::string old = entry->name;
  entry->name = std::move(name);
  entry->comment = std::move(comment);
  changed = 1;
  IndexFirst(old);
  IndexFirst(entry->name);
}

int CCmt::GetCount() const { return static_cast<int>(entries_.size()); }

CCmtStr* CCmt::GetAt(int index) {
  return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

const CCmtStr* CCmt::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace tavo
