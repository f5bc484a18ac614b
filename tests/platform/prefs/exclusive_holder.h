#pragma once
// Another program's hold on a preferences file: a connection in exclusive locking mode that has
// written once, and so keeps every other reader and writer out until it lets go.

#include <sqlite3.h>

#include <string>

namespace tw::testing_support {

class ExclusiveHolder {
 public:
  // The file must hold the preferences table: a table of its own would make the file foreign.
  explicit ExclusiveHolder(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    char* error = nullptr;
    held_ = sqlite3_exec(db_,
                         "PRAGMA locking_mode=EXCLUSIVE;"
                         "INSERT INTO preferences (key, value) VALUES ('HELD_BY_ANOTHER', 1) "
                         "ON CONFLICT (key) DO UPDATE SET value = value + 1",
                         nullptr, nullptr, &error) == SQLITE_OK;
    if (error) error_ = error;
    sqlite3_free(error);
  }
  ~ExclusiveHolder() { LetGo(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

  bool Held() const { return held_; }
  const std::string& Error() const { return error_; }
  void LetGo() {
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
  std::string error_;
};

}  // namespace tw::testing_support
