// The driver protocol, end to end, on the Gallery scene: a real `tarnwell --driver --headless`.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "driver_client.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kButton = "Canvas/WidgetsPanel/Button";
constexpr const char* kClicks = "Canvas/WidgetsPanel/Clicks";

// GoogleTest builds a new fixture for each test, so every test starts its own game process with
// the click counter, frame count and widgets in their starting state. Nothing one test taps or
// types can reach the next.
class GalleryDriver : public ::testing::Test {
 protected:
  GalleryDriver() : game({"--scene", "Gallery", "--seed", "7"}) {}
  DriverClient game;
};

TEST_F(GalleryDriver, FindsByPathAndByNameAnywhere) {
  json byPath = game.Find(kClicks);
  ASSERT_TRUE(byPath["ok"]) << byPath;
  json byName = game.Find("//Clicks");
  ASSERT_TRUE(byName["ok"]) << byName;
  // The whole objects are compared, so a lookup by bare name also has to report the full path and
  // not the "//Clicks" it was asked with.
  EXPECT_EQ(byPath["object"], byName["object"]);
  const json& o = byPath["object"];
  EXPECT_EQ(o["name"], "Clicks");
  EXPECT_EQ(o["path"], kClicks);
  EXPECT_EQ(o["shown"], true);
  // JSON arrays compare in order: RectTransform has to be listed before Text.
  EXPECT_EQ(o["components"], json({"RectTransform", "Text"}));
  EXPECT_EQ(o["text"], "Clicked 0 times");
  // `o` is const, and indexing a const json array past its end is undefined behaviour, so the size
  // is asserted before the width at index 2 is read.
  ASSERT_EQ(o["rect"].size(), 4u);
  EXPECT_GT(o["rect"][2].get<double>(), 0);
  EXPECT_EQ(game.Find(kButton)["object"]["sprite"], "button");
}

TEST_F(GalleryDriver, AllListsEveryCarrierInHierarchyOrder) {
  json answer = game.Send({{"op", "all"}, {"component", "Button"}});
  ASSERT_TRUE(answer["ok"]) << answer;
  ASSERT_FALSE(answer["paths"].empty());
  EXPECT_EQ(answer["paths"][0], kButton);
  // Derived classes count: every Text and Image is a Graphic.
  json graphics = game.Send({{"op", "all"}, {"component", "Graphic"}});
  json texts = game.Send({{"op", "all"}, {"component", "Text"}});
  // Strictly more, because the button's Image is a Graphic without being a Text. A lookup by exact
  // class name would not find it under "Graphic".
  EXPECT_GT(graphics["paths"].size(), texts["paths"].size());
}

TEST_F(GalleryDriver, InspectsEachWidgetKind) {
  // Each case names an object, one component on it and the fields the answer must contain. Only
  // the presence of a field is checked in the loop; selected values follow below it. The button
  // appears three times because it carries three of the inspected components.
  struct Case {
    const char* path;
    const char* component;
    std::vector<const char*> fields;
  } cases[] = {
      {kButton,
       "RectTransform",
       {"anchorMin", "anchorMax", "pivot", "offsetMin", "offsetMax", "anchoredPosition",
        "sizeDelta", "rect", "localEulerAngles"}},
      {kClicks, "Text", {"text", "color", "fontSize", "fontStyle"}},
      {kButton, "Image", {"sprite", "color"}},
      {kButton, "Button", {"interactable", "onClick"}},
      {"Canvas/WidgetsPanel/Toggle", "Toggle", {"isOn", "onValueChanged"}},
      {"Canvas/WidgetsPanel/InputField", "InputField", {"text", "onValueChanged"}},
      {"Canvas/PicturesPanel/ScrollView", "ScrollRect", {"verticalNormalizedPosition"}},
      {"Canvas/PicturesPanel/Grid",
       "GridLayoutGroup",
       {"padding", "spacing", "cellSize", "startAxis", "startCorner"}},
  };
  for (const Case& c : cases) {
    json answer = game.Inspect(c.path, c.component);
    ASSERT_TRUE(answer["ok"]) << c.component << ": " << answer;
    for (const char* field : c.fields)
      EXPECT_TRUE(answer["fields"].contains(field)) << c.component << "." << field;
  }
  json button = game.Inspect(kButton, "Button")["fields"];
  // Exactly one listener, asserted before index 0 is read. A listener is described by its method's
  // name and the path of the object that receives the call.
  ASSERT_EQ(button["onClick"].size(), 1u);
  EXPECT_EQ(button["onClick"][0]["method"], "OnButtonClicked");
  EXPECT_EQ(button["onClick"][0]["target"], "Canvas");
  // Read before any frame has run: the rectangle is laid out all the same.
  json rect = game.Inspect(kButton, "RectTransform")["fields"];
  // The order is x, y, width, height: y runs from -66 to -66 + 66 = 0, so the pivot at (0, 0) lies
  // on the top edge and the button extends downwards from it.
  EXPECT_EQ(rect["rect"], json({0, -66, 240, 66})) << "about its pivot, the upper-left corner";
  EXPECT_EQ(rect["sizeDelta"], json({240, 66}));
  json grid = game.Inspect("Canvas/PicturesPanel/Grid", "GridLayoutGroup")["fields"];
  EXPECT_EQ(grid["padding"], json({10, 10, 10, 10}));
  EXPECT_TRUE(grid["startAxis"].is_string());
  EXPECT_EQ(game.Inspect(kClicks, "Text")["fields"]["fontStyle"], "Normal");
}

TEST_F(GalleryDriver, ATapGoesThroughPointerInputToTheButton) {
  game.Step();
  json tap = game.Tap(kButton);
  ASSERT_TRUE(tap["ok"]) << tap;
  EXPECT_EQ(tap["hit"], kButton);
  // The label is read with no Step in between, so the click must have been delivered by the time
  // the tap is answered.
  EXPECT_EQ(game.Find(kClicks)["object"]["text"], "Clicked 1 time");

  json rect = game.Find(kButton)["object"]["rect"];
  // The centre is the corner plus half the size: a rect of [10, 20, 240, 66] would give (130, 53).
  // This also shows that `find` reports rectangles in the same coordinates that `tap_at` takes.
  double x = rect[0].get<double>() + rect[2].get<double>() / 2;
  double y = rect[1].get<double>() + rect[3].get<double>() / 2;
  json at = game.Send({{"op", "tap_at"}, {"x", x}, {"y", y}});
  EXPECT_EQ(at["hit"], kButton);
  EXPECT_EQ(game.Find(kClicks)["object"]["text"], "Clicked 2 times");

  // Both coordinates are negative, outside the canvas, whose corner is at (0, 0). Hitting nothing
  // is a valid outcome: ok stays true and hit is null.
  json nowhere = game.Send({{"op", "tap_at"}, {"x", -50}, {"y", -50}});
  ASSERT_TRUE(nowhere["ok"]);
  EXPECT_TRUE(nowhere["hit"].is_null());
}

TEST_F(GalleryDriver, HiddenAndCoveredButtonsTakeNoTap) {
  // A hidden target is refused with an error, while a covered one below is tapped all the same and
  // the answer names what took the tap. A caller therefore has to compare `hit` with its target;
  // ok alone does not prove that the target was reached.
  json hidden = game.Tap("//HiddenButton");
  EXPECT_FALSE(hidden["ok"]);
  EXPECT_NE(hidden["error"].get<std::string>().find("not shown"), std::string::npos);

  json covered = game.Tap("//CoveredButton");
  ASSERT_TRUE(covered["ok"]) << covered;
  EXPECT_EQ(covered["hit"], "Canvas/WidgetsPanel/Cover");
  // Neither tap may have reached the controller's counter.
  EXPECT_EQ(game.Inspect("Canvas", "GalleryController")["fields"]["clicks"], 0);
}

TEST_F(GalleryDriver, TogglesAndTypesLikeAPlayer) {
  json tap = game.Tap("Canvas/WidgetsPanel/Toggle");
  ASSERT_TRUE(tap["ok"]) << tap;
  // One tap turns it off, so the toggle starts switched on.
  EXPECT_EQ(game.Inspect("Canvas/WidgetsPanel/Toggle", "Toggle")["fields"]["isOn"], false);

  // The accented letter takes two bytes in UTF-8 and each of the last two characters three, so a
  // field that handled single bytes as characters would not return the same text.
  json typed = game.Send(
      {{"op", "type"}, {"path", "Canvas/WidgetsPanel/InputField"}, {"text", "héllo 世界"}});
  ASSERT_TRUE(typed["ok"]) << typed;
  EXPECT_EQ(game.Inspect("Canvas/WidgetsPanel/InputField", "InputField")["fields"]["text"],
            "héllo 世界");
  // Typing again replaces the text: the field's text is selected first.
  game.Send({{"op", "type"}, {"path", "Canvas/WidgetsPanel/InputField"}, {"text", "again"}});
  EXPECT_EQ(game.Inspect("Canvas/WidgetsPanel/InputField", "InputField")["fields"]["text"],
            "again");
}

TEST_F(GalleryDriver, StepAndWaitUnderTimeScaleZero) {
  // Six frames bring the time to 0.1 s, so one frame lasts 1/60 s. The clock follows the frames
  // run and not the wall clock, which is why the tolerance can be as small as 1e-9.
  json first = game.Step(6);
  ASSERT_TRUE(first["ok"]) << first;
  EXPECT_EQ(first["frame"], 6);
  EXPECT_EQ(first["scene"], "Gallery");
  EXPECT_NEAR(first["time"].get<double>(), 0.1, 1e-9);
  // Half a second is 30 frames of 1/60 s: the frame count goes from 6 to 36 and the real time from
  // 0.1 to 0.6.
  json waited = game.Send({{"op", "wait"}, {"seconds", 0.5}});
  EXPECT_NEAR(waited["realtime"].get<double>(), 0.6, 1e-9);
  EXPECT_EQ(waited["frame"], 36);
}

TEST_F(GalleryDriver, KeyCancelIsAccepted) {
  json key = game.Send({{"op", "key"}, {"name", "Cancel"}});
  EXPECT_TRUE(key["ok"]) << key;
  // A key name the driver does not know is refused, not ignored.
  EXPECT_FALSE(game.Send({{"op", "key"}, {"name", "F13"}})["ok"]);
}

TEST_F(GalleryDriver, DeviceAndResizeReachTheServices) {
  // One request sets several device properties, and the answer reports the resulting values, so
  // each can be checked without a second request.
  json device = game.Send({{"op", "device"},
                           {"deviceOrientation", "FaceDown"},
                           {"acceleration", {0, 0, 1}},
                           {"hasGyroscope", true},
                           {"networkReachable", false},
                           {"platform", "Android"},
                           {"screenOrientation", "LandscapeLeft"}});
  ASSERT_TRUE(device["ok"]) << device;
  EXPECT_EQ(device["deviceOrientation"], "FaceDown");
  EXPECT_EQ(device["acceleration"], json({0, 0, 1}));
  EXPECT_EQ(device["hasGyroscope"], true);
  EXPECT_EQ(device["networkReachable"], false);
  EXPECT_EQ(device["platform"], "Android");
  // An orientation outside the known names fails the request.
  EXPECT_FALSE(game.Send({{"op", "device"}, {"deviceOrientation", "Sideways"}})["ok"]);

  json before = game.Find("Canvas")["object"]["rect"];
  EXPECT_EQ(before, json({0, 0, 720, 1280}));
  ASSERT_TRUE(game.Send({{"op", "resize"}, {"width", 1280}, {"height", 720}})["ok"]);
  // A frame runs between the resize and the reading; the canvas then has the new width and height.
  game.Step();
  EXPECT_EQ(game.Find("Canvas")["object"]["rect"], json({0, 0, 1280, 720}));
}

TEST(DriverPrefs, RoundTripOnATemporaryStore) {
  std::string dir = TempDir("prefs");
  std::string file = dir + "/prefs.sqlite3";
  {
    // The first game has its own block and has ended before the second opens the same file, so
    // whatever the second reads must have come from the disk.
    DriverClient game({"--scene", "Gallery", "--prefs", file});
    EXPECT_EQ(game.Send({{"op", "prefs"}, {"set", "I"}, {"int", 42}})["value"], 42);
    // The answer is compared with the double 0.1. A value narrowed to a 32-bit float and widened
    // again would be about 0.100000001 and would fail.
    json f = game.Send({{"op", "prefs"}, {"set", "F"}, {"float", 0.1}});
    EXPECT_EQ(f["value"], 0.1);
    EXPECT_EQ(f["type"], "float");
    game.Send({{"op", "prefs"}, {"set", "S"}, {"string", "日本語"}});
    game.Send({{"op", "prefs"}, {"set", "Gone"}, {"int", 1}});
    // Deleting answers with a null value, the sign that the key no longer holds anything.
    EXPECT_TRUE(game.Send({{"op", "prefs"}, {"delete", "Gone"}})["value"].is_null());
    EXPECT_EQ(game.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
  }
  DriverClient again({"--scene", "Gallery", "--prefs", file});
  EXPECT_EQ(again.Send({{"op", "prefs"}, {"get", "S"}})["value"], "日本語");
  EXPECT_EQ(again.Send({{"op", "prefs"}, {"get", "I"}})["type"], "int");
  // The keys come back sorted, although they were set in the order I, F, S, and the deleted one is
  // absent.
  EXPECT_EQ(again.Send({{"op", "prefs"}, {"keys", true}})["keys"], json({"F", "I", "S"}));
  std::filesystem::remove_all(dir);
}

// Another program holding the file's write lock: the game goes on, says the change waits, and
// stores it at a later frame once the lock goes.
TEST(DriverPrefs, AChangeWaitsForALockedFileAndIsStoredAfterwards) {
  std::string dir = TempDir("prefs-locked");
  std::string file = dir + "/prefs.sqlite3";
  DriverClient game({"--scene", "Gallery", "--prefs", file});
  // A first change stored at once proves that the file exists and can be written, so the later
  // `stored` of false can be put down to the lock.
  EXPECT_EQ(game.Send({{"op", "prefs"}, {"set", "A"}, {"int", 1}})["stored"], true);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock straight away, without waiting for a first write.
  // From here until the ROLLBACK no other connection can write to the file.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  json waiting = game.Send({{"op", "prefs"}, {"set", "B"}, {"string", "later"}});
  EXPECT_EQ(waiting["ok"], true) << waiting;
  // The new value is already in force for the game, even though the file does not have it yet.
  EXPECT_EQ(waiting["value"], "later");
  EXPECT_EQ(waiting["stored"], false);
  // Frames keep running while the lock is held; a pending change must not stall the session.
  EXPECT_EQ(game.Step(5)["ok"], true);
  // The transaction wrote nothing, so rolling it back only releases the lock.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  game.Step(1);  // the frame's end commits what waited
  sqlite3_stmt* read = nullptr;
  // Read through the test's own connection and not through the game, which would answer with the
  // value whether or not it had reached the file.
  ASSERT_EQ(sqlite3_prepare_v2(holder, "SELECT value FROM preferences WHERE key = 'B'", -1, &read,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  // The text belongs to the statement and is valid only until that is stepped, reset or finalized,
  // so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "later");
  // The statement goes before its connection: sqlite3_close refuses to close while a prepared
  // statement is left.
  sqlite3_finalize(read);
  sqlite3_close(holder);
  EXPECT_EQ(game.Send({{"op", "quit"}})["ok"], true);
  EXPECT_EQ(game.Finish(), 0);
  std::filesystem::remove_all(dir);
}

TEST(DriverLines, ANulByteIsAnErrorForItsLineAndTheSessionGoesOn) {
  DriverClient game({"--scene", "Gallery"});
  // The length is given because a string built from the bare literal would end at the NUL: 14
  // characters of request plus the NUL make 15. The part before the NUL is a valid quit request,
  // so a reader that cut the line there would end the game, and the Step below would get no good
  // answer.
  json answer = game.SendLine(std::string("{\"op\": \"quit\"}\0", 15));
  EXPECT_EQ(answer["ok"], false) << answer;
  EXPECT_NE(answer.value("error", "").find("NUL"), std::string::npos) << answer;
  EXPECT_EQ(game.Step(1)["ok"], true);
}

TEST(DriverScreenshot, WritesAPng) {
  std::string dir = TempDir("shot");
  DriverClient game({"--scene", "Gallery"});
  game.Step(2);
  std::string file = dir + "/gallery.png";
  json shot = game.Send({{"op", "screenshot"}, {"file", file}});
  ASSERT_TRUE(shot["ok"]) << shot;
  ASSERT_TRUE(std::filesystem::exists(file));
  // The size rules out an empty or barely started file; the picture itself is not decoded.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove_all(dir);
}

// A screenshot answers ok only once its file is written and closed; otherwise the error names
// the cause, and no empty or partial file is left to pass for a picture.
TEST(DriverScreenshot, AFileThatCannotBeWrittenIsAnErrorThatSaysWhy) {
  std::string dir = TempDir("shot");
  DriverClient game({"--scene", "Gallery"});
  game.Step(2);
  // Three different stages fail: /dev/full can be opened but every write to it reports a full
  // device, the missing folder fails on opening, and the name with a NUL is refused beforehand.
  // The NUL's position counts from zero: "/x.png" has 6 characters, so with a folder name of 10
  // characters it is byte 16.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/full", "screenshot failed: cannot write '/dev/full': No space left on device"},
      {dir + "/no/such/folder/x.png", "screenshot failed: cannot open '" + dir +
                                          "/no/such/folder/x.png': No such file or "
                                          "directory"},
      {dir + "/x.png" + std::string(1, '\0') + "y", "field 'file' holds a NUL byte at byte " +
                                                        std::to_string(dir.size() + 6) +
                                                        ", which no file name can"},
  };
  for (const auto& [file, error] : cases) {
    json shot = game.Send({{"op", "screenshot"}, {"file", file}});
    EXPECT_EQ(shot["ok"], false) << shot;
    EXPECT_EQ(shot.value("error", ""), error) << shot;
  }
  // Passing the name on as a C string would have cut it at the NUL and created this very file.
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
  EXPECT_EQ(game.Step(1)["ok"], true);
  std::filesystem::remove_all(dir);
}

TEST_F(GalleryDriver, BadInputIsAnsweredAndTheSessionGoesOn) {
  // `reason` is a part the error text must contain, not the whole message. The lines go from text
  // that is no JSON, through JSON of the wrong shape and missing fields, to well-formed requests
  // with unknown names or unusable values.
  struct Case {
    std::string line;
    std::string reason;
  } cases[] = {
      {"this is not json", "JSON"},
      {"[1, 2]", "JSON object"},
      {R"({"op": "fly"})", "unknown op"},
      {R"({"frames": 2})", "op"},
      {R"({"op": "find"})", "path"},
      {R"({"op": "find", "path": "Canvas/Nothing/Here"})", "Canvas/Nothing/Here"},
      {R"({"op": "inspect", "path": "Canvas", "component": "Nope"})", "Nope"},
      {R"({"op": "wait", "seconds": "soon"})", "seconds"},
      {R"({"op": "step", "frames": -1})", "frames"},
  };
  for (const Case& c : cases) {
    // SendLine is used because Send takes a json value and could not express the first case.
    json answer = game.SendLine(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    ASSERT_TRUE(answer["error"].is_string()) << c.line << " -> " << answer;
    EXPECT_NE(answer["error"].get<std::string>().find(c.reason), std::string::npos) << answer;
    // Errors carry the frame number as well.
    EXPECT_TRUE(answer.contains("frame"));
  }
  EXPECT_TRUE(game.Step()["ok"]);
  // No quit request is sent here: Finish only closes the game's input, and that has to count as a
  // normal end.
  EXPECT_EQ(game.Finish(), 0) << "end of input ends the program";
}

TEST(DriverCommandLine, RejectsUnknownOptionsWithExitCodeTwo) {
  std::string command = std::string(TARNWELL_EXECUTABLE) + " --bogus 2>/dev/null";
  // std::system returns a wait status, not the exit code itself, which WEXITSTATUS extracts.
  int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // A known form of option with a value that is not a number ends with the same code.
  command = std::string(TARNWELL_EXECUTABLE) + " --dt abc 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
}

TEST_F(GalleryDriver, TapScrollsAClippedRowIntoViewFirst) {
  const std::string scroll = "Canvas/PicturesPanel/ScrollView";
  const std::string last = scroll + "/Content/Row20";
  // Reads the scroll position afresh on each call: 1 is the top, and the value falls as the view
  // moves down the content.
  auto position = [&] {
    return game.Inspect(scroll, "ScrollRect")["fields"]["verticalNormalizedPosition"].get<double>();
  };
  ASSERT_EQ(position(), 1.0);
  json answer = game.Tap(last);
  ASSERT_TRUE(answer["ok"]) << answer;
  EXPECT_EQ(answer["hit"], last) << "the row, scrolled into view, takes the tap";
  EXPECT_LT(position(), 1.0);
  // Its rectangle now lies inside the view.
  const json view = game.Find(scroll)["object"]["rect"];
  const json row = game.Find(last)["object"]["rect"];
  // The row must lie between the view's two ends along y; the far end has half a unit of slack for
  // rounding.
  EXPECT_GE(row[1].get<double>(), view[1].get<double>());
  EXPECT_LE(row[1].get<double>() + row[3].get<double>(),
            view[1].get<double>() + view[3].get<double>() + 0.5);
  // The first row is scrolled back to (up to its own top); a row already in view moves nothing.
  EXPECT_EQ(game.Tap(scroll + "/Content/Row1")["hit"], scroll + "/Content/Row1");
  const double back = position();
  EXPECT_GT(back, 0.9);
  EXPECT_EQ(game.Tap(scroll + "/Content/Row2")["hit"], scroll + "/Content/Row2");
  // Exact equality is intended: with Row2 already in view nothing is scrolled, so the very same
  // number has to come back.
  EXPECT_EQ(position(), back);
}

}  // namespace
}  // namespace tw::e2e
