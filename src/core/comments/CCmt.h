#pragma once
// The project's contact comment table and its file "CmtPC.cmt".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavo {

class IUserPrompt;

class CCmtStr {
 public:
  std::string comment;
  std::string name;

  CCmtStr() = default;
  CCmtStr(std::string name_, std::string comment_) : comment(std::move(comment_)), name(std::move(name_)) {}
  const std::string& GetName() const { return name; }
  const std::string& GetComment() const { return comment; }
};

class CCmt {
 public:
  int changed = 0;

  // Appends the file's entries; false when the file cannot be opened.
  bool Load(const std::string& path);
  // Appends the entries of a comment file's bytes (what Load does after reading the
  // file). Blank lines are skipped: they hold nothing, and stored they would cost memory
  // for every line of a file full of them.
  void LoadText(std::string_view bytes);
  // Writes every entry as "name,comment" CR LF; failures are shown through `prompt`.
  void Save(const std::string& folder, const std::string& fileName, IUserPrompt& prompt) const;
  // The comment of the first entry with this name, or empty. Does not set `changed`.
  // Indexed by name: a rebuild looks up every contact of its sheet.
  std::string Lookup(std::string_view name);
  bool IsNameFree(std::string_view name) const;
  // Appends a copy and sets `changed`; the reference stays valid while other entries
  // come and go. nullptr when memory runs out.
  CCmtStr* Add(const CCmtStr& entry);
  void Remove(const CCmtStr* entry);
  // Changes an entry's name and comment and sets `changed`. Names change only through
  // here, so that the index stays true.
  void SetEntry(CCmtStr* entry, std::string name, std::string comment);
  int GetCount() const;
  CCmtStr* GetAt(int index);
  const CCmtStr* GetAt(int index) const;

 private:
  CCmtStr* Append(const CCmtStr& entry);
  // The first entry of `name` in file order, found again after that one went away.
  void IndexFirst(const std::string& name);

  // Owned one by one so that an entry's address never moves.
  std::vector<std::unique_ptr<CCmtStr>> entries_;
  // Looked up by string_view without building a string: the rebuild asks once per contact.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, const CCmtStr*, NameHash, std::equal_to<>> firstByName_;
};

}  // namespace tavo
