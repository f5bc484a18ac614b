#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "platform/driver/driver.h"
#include "platform/driver/request_fields.h"
#include "platform/io/temp_folder.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_fixture.h"

namespace tw {
namespace {

using nlohmann::json;

// Gives the driver a fixed step of 1/60 s, so the time a request takes is counted in frames and
// does not depend on the machine. Screenshots fail with a message, as nothing is drawn here.
class FrameHost final : public DriverHost {
 public:
  explicit FrameHost(Runtime& runtime) : runtime_(runtime) {}
  void RunFrame() override { runtime_.RunFrame(FrameDelta()); }
  double FrameDelta() const override { return 1.0 / 60; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no renderer";
    return false;
  }

 private:
  Runtime& runtime_;
};

class DriverRequests : public test::UiFixture {
 protected:
  // Parsing throws if the driver answers with something other than JSON, so refusals too must be
  // well formed.
  json Answer(const std::string& line) { return json::parse(driver.HandleLine(line)); }

  // Declared before driver because members are built in order and destroyed in reverse, which
  // keeps the host alive for as long as the driver that is handed it.
  FrameHost host{rt};
  Driver driver{rt, host};
};

struct NumberCase {
  const char* request;
  // Empty: the request is carried out; otherwise a part of the error it gets.
  const char* error;
};

// Every number a request carries is checked for its type and range before it is used.
TEST_F(DriverRequests, NumbersAreCheckedForTypeAndRange) {
  const NumberCase cases[] = {
      {R"({"op": "step", "frames": 2})", ""},
      {R"({"op": "step", "frames": 2.0})", ""},
      {R"({"op": "step", "frames": 0})", ""},
      {R"({"op": "step", "frames": 2147483648})", "'frames' must be an integer from 0 to 1000000"},
      {R"({"op": "step", "frames": 1000001})", "'frames' must be an integer from 0 to 1000000"},
      {R"({"op": "step", "frames": 18446744073709551615})", "'frames' must be an integer"},
      {R"({"op": "step", "frames": -1})", "'frames' must be an integer"},
      {R"({"op": "step", "frames": 2.75})", "'frames' must be an integer"},
      {R"({"op": "step", "frames": 1e300})", "'frames' must be an integer"},
      {R"({"op": "step", "frames": true})", "'frames' must be an integer"},
      {R"({"op": "step", "frames": "3"})", "'frames' must be an integer"},
      {R"({"op": "wait", "seconds": 0.05})", ""},
      {R"({"op": "wait", "seconds": 1e9})", "'seconds' must be a number from 0 to 3600"},
      {R"({"op": "wait", "seconds": -1})", "'seconds' must be a number from 0 to 3600"},
      {R"({"op": "wait", "seconds": false})", "'seconds' must be a number"},
      {R"({"op": "prefs", "set": "I", "int": -2147483648})", ""},
      {R"({"op": "prefs", "set": "I", "int": 1e20})",
       "'int' must be an integer from -2147483648 to 2147483647"},
      {R"({"op": "prefs", "set": "I", "int": 2147483648})", "'int' must be an integer"},
      {R"({"op": "prefs", "set": "I", "int": 2.75})", "'int' must be an integer"},
      {R"({"op": "prefs", "set": "I", "int": true})", "'int' must be an integer"},
      {R"({"op": "prefs", "set": "F", "float": 3.5})", ""},
      {R"({"op": "prefs", "set": "F", "float": 1e39})", "'float' must be a finite number within"},
      {R"({"op": "prefs", "set": "F", "float": -1e39})", "'float' must be a finite number within"},
      {R"({"op": "prefs", "set": "F", "float": true})", "'float' must be a finite number"},
      {R"({"op": "prefs", "keys": true})", ""},
      {R"({"op": "prefs", "keys": false})", "'keys' must be true"},
      {R"({"op": "prefs", "keys": 1})", "'keys' must be true"},
      {R"({"op": "resize", "width": 300, "height": 400})", ""},
      {R"({"op": "resize", "width": 300.5, "height": 400})", "'width' must be an integer from 1"},
      {R"({"op": "resize", "width": 300, "height": 1e10})", "'height' must be an integer from 1"},
      {R"({"op": "resize", "width": 0, "height": 0})",
       "'width' must be an integer from 1 to 16384"},
      {R"({"op": "resize", "width": 300, "height": 0})", "'height' must be an integer from 1"},
      {R"({"op": "resize", "width": -1, "height": 400})", "'width' must be an integer from 1"},
      {R"({"op": "resize", "width": 1, "height": 16384})", ""},
      {R"({"op": "tap_at", "x": 10, "y": 1e39})", "'y' must be a finite number within"},
      {R"({"op": "tap_at", "x": -3.4e38, "y": 3.4e38})", ""},
      {R"({"op": "device", "acceleration": [3.4e38, -3.4e38, 0], "attitude": [0, 0, 0, 1]})", ""},
      {R"({"op": "device", "acceleration": [0, 1e39, 0]})", "'acceleration[1]' must be"},
      {R"({"op": "device", "attitude": [0, 0, 0, "1"]})", "'attitude[3]' must be"},
      {R"({"op": "device", "hasGyroscope": 1})", "'hasGyroscope' must be true or false"},
  };
  for (const NumberCase& c : cases) {
    json answer = Answer(c.request);
    if (*c.error == '\0') {
      EXPECT_EQ(answer["ok"], true) << c.request << " -> " << answer;
    } else {
      EXPECT_EQ(answer["ok"], false) << c.request << " -> " << answer;
      EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
          << c.request << " -> " << answer;
    }
  }
  // Nothing refused was stored, and nothing stored was changed by a refusal.
  EXPECT_EQ(rt.Prefs().GetInt("I"), -2147483648);
  EXPECT_EQ(rt.Prefs().GetFloat("F"), 3.5f);
}

// A request that asks two things at once, or quotes a byte no message can end at, is answered
// with an error that names its cause; nothing it asks for is done.
TEST_F(DriverRequests, ConflictsAndNulBytesAreRefusedByName) {
  const NumberCase cases[] = {
      {R"({"op": "prefs", "set": "K", "get": "K", "int": 1})",
       "fields 'get' and 'set' cannot go together: prefs takes one of 'get', 'set', 'delete', "
       "'keys'"},
      {R"({"op": "prefs", "delete": "K", "keys": true})", "fields 'delete' and 'keys' cannot go"},
      {R"({"op": "prefs", "set": "K", "int": 1, "string": "s"})",
       "fields 'int' and 'string' cannot go together: set takes one of 'int', 'float', 'string'"},
      {R"({"op": "prefs", "set": "K", "float": 1, "int": 1})", "fields 'int' and 'float' cannot"},
      {R"({"op": "prefs", "get": "K", "int": 1})", "field 'int' goes only with 'set'"},
      {R"({"op": "prefs", "int": 1})", "field 'int' goes only with 'set'"},
      {R"({"op": "prefs", "set": "K"})", "set needs one of 'int', 'float', 'string'"},
      {R"({"op": "find", "path": "Canvas\u0000/Hidden"})",
       "no object at path 'Canvas\\u0000/Hidden'"},
      {R"({"op": "st\u0000ep"})", "unknown op 'st\\u0000ep'"},
      {R"({"op": "key", "name": "Left\u0000\n"})", "unknown key 'Left\\u0000\\u000a'"},
      {R"({"op": "screenshot", "file": "shot.png\u0000.txt"})",
       "field 'file' holds a NUL byte at byte 8, which no file name can"},
  };
  for (const NumberCase& c : cases) {
    json answer = Answer(c.request);
    EXPECT_EQ(answer["ok"], false) << c.request << " -> " << answer;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
        << c.request << " -> " << answer;
  }
  EXPECT_FALSE(rt.Prefs().Get("K"));
  EXPECT_EQ(rt.Time().FrameCount(), 0);
}

// Counts frames without running any, so that a million of them take no time.
class CountingHost final : public DriverHost {
 public:
  explicit CountingHost(double delta) : delta_(delta) {}
  void RunFrame() override { ++frames; }
  double FrameDelta() const override { return delta_; }
  bool Screenshot(const std::string&, std::string&) override { return false; }
  long long frames = 0;

 private:
  double delta_;
};

TEST(DriverWait, RunsAtMostAMillionFramesAndSaysSoWhenItStopsThere) {
  Runtime rt;
  rt.Log().SetEcho(false);
  CountingHost host(1e-9);
  Driver driver(rt, host);
  json answer = json::parse(driver.HandleLine(R"({"op": "wait", "seconds": 0.5})"));
  EXPECT_EQ(answer["ok"], true) << answer;
  EXPECT_EQ(host.frames, kMaxStepFrames);
  EXPECT_EQ(answer["limit"],
            "stopped after 1000000 frames, the most one wait runs, with 0 of 0.5 s passed");

  // A wait its frames cover says nothing of a limit.
  CountingHost normal(1.0 / 60);
  Driver plain(rt, normal);
  answer = json::parse(plain.HandleLine(R"({"op": "wait", "seconds": 1})"));
  EXPECT_EQ(normal.frames, 60);
  EXPECT_FALSE(answer.contains("limit")) << answer;
}

TEST_F(DriverRequests, TypeRefusesMoreThanTenThousandCharacters) {
  std::string many;
  // Makes 10001 characters in 20002 bytes, which tells a limit on characters from one on bytes.
  for (int i = 0; i < 10001; ++i) many += "\xC3\xA9";  // two bytes, one character
  json answer = Answer(json{{"op", "type"}, {"path", "nowhere"}, {"text", many}}.dump());
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("at most 10000 characters"), std::string::npos);
  // Drops the two bytes of the last character, leaving exactly 10000. Cutting one byte would leave
  // broken UTF-8, which dump refuses to write.
  many.resize(many.size() - 2);
  // Within the limit it goes on to the field, which here does not exist.
  answer = Answer(json{{"op", "type"}, {"path", "nowhere"}, {"text", many}}.dump());
  EXPECT_NE(answer["error"].get<std::string>().find("no object"), std::string::npos) << answer;
}

TEST_F(DriverRequests, LinesWithANulByteOrPastTheLimitAreRefused) {
  // The explicit length keeps the text behind the first NUL, where building from a plain literal
  // would stop. The 30 bytes are 14 for each request, the NUL between them and the literal's own
  // closing NUL.
  json answer = Answer(std::string("{\"op\": \"step\"}\0{\"op\": \"quit\"}", 30));
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("NUL byte"), std::string::npos);
  EXPECT_FALSE(driver.QuitRequested());
  // Frame 0 shows that the valid step in front of the NUL was not carried out either.
  EXPECT_EQ(answer["frame"], 0);

  std::string tooLong = R"({"op": "step", "pad": ")";
  // The padding alone fills the limit, so the JSON around it pushes the line over.
  tooLong += std::string(kMaxRequestLineBytes, 'x') + "\"}";
  answer = Answer(tooLong);
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("16 MiB"), std::string::npos);
}

TEST(ReadRequestLine, KeepsAtMostOneByteOverTheLimitAndGoesOnWithTheNextLine) {
  std::string input = std::string(kMaxRequestLineBytes + 100, 'x') + "\n" +
                      std::string("{\"op\": \"step\"}\0tail\n", 20) + "last";
  std::istringstream in(input);
  std::string line;
  ASSERT_TRUE(ReadRequestLine(in, line));
  // One byte over the limit is enough for the driver to see that the line is too long. The other
  // 99 are read and dropped up to the line break, so the next read starts on a new request.
  EXPECT_EQ(line.size(), kMaxRequestLineBytes + 1);
  ASSERT_TRUE(ReadRequestLine(in, line));
  EXPECT_EQ(line, std::string("{\"op\": \"step\"}\0tail", 19));  // a NUL does not end the line
  ASSERT_TRUE(ReadRequestLine(in, line));
  // A last line without a line break still counts as a line, and only the read after it reports
  // the end.
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ReadRequestLine(in, line));
}

TEST_F(DriverRequests, ATapThatSwitchesScenesNamesWhatItHit) {
  rt.RegisterScene("First", [this](Runtime& r) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& go = Box(canvas, "Go", {360, 640}, {200, 80});
    go.AddComponent<Image>();
    // The click opens the second scene while the tap is still being handled, which removes the
    // button. The answer must therefore hold the path found before the click, as looking it up
    // afterwards gives null.
    go.AddComponent<Button>().onClick.AddListener([&r] { r.OpenScene("Second"); });
  });
  rt.RegisterScene("Second", [this](Runtime&) { MakeCanvas(); });
  rt.OpenScene("First");
  Frame();
  json answer = Answer(R"({"op": "tap", "path": "Canvas/Go"})");
  EXPECT_EQ(answer["ok"], true) << answer;
  EXPECT_EQ(answer["hit"], "Canvas/Go") << answer;
  EXPECT_EQ(rt.SceneName(), "Second");
  EXPECT_EQ(rt.Find("Canvas/Go"), nullptr);
}

TEST_F(DriverRequests, APrefsWriteSaysWhetherItIsStored) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("p.sqlite3");
  rt.SetPrefs(SqlitePreferenceStore::Open(path));
  json answer = Answer(R"({"op": "prefs", "set": "K", "int": 1})");
  EXPECT_EQ(answer["value"], 1);
  EXPECT_EQ(answer["type"], "int");
  EXPECT_EQ(answer["stored"], true);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock on a second connection, so writes from the store
  // fail until the rollback.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Captures what the failed writes print, to keep it out of the test output. The text itself is
  // not checked.
  testing::internal::CaptureStderr();
  answer = Answer(R"({"op": "prefs", "set": "K", "int": 2})");
  json deleted = Answer(R"({"op": "prefs", "delete": "K"})");
  testing::internal::GetCapturedStderr();
  // The new value is in effect for the running game even though it did not reach the file, and
  // stored is what tells the two apart.
  EXPECT_EQ(answer["value"], 2);
  EXPECT_EQ(answer["stored"], false);
  EXPECT_EQ(deleted["value"], nullptr);
  EXPECT_EQ(deleted["stored"], false);

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  answer = Answer(R"({"op": "prefs", "set": "K", "string": "s"})");
  EXPECT_EQ(answer["stored"], true);
  // Opens the file afresh, so the value must come from disk and not from the first store's memory.
  // The key also changes from int to string on the way.
  EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetString("K"), "s");
}

}  // namespace
}  // namespace tw
