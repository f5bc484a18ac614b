// libcurl is loaded by the first web request, not at start, and its absence is a clear message.

#include "platform/io/curl_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/io/temp_folder.h"
#include "platform/io/web_request.h"

namespace tw {
namespace {

bool CurlIsMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libcurl") != std::string::npos;
}

// In a fresh process of its own, whatever other tests of this program did before.
void LoadedOnlyByTheFirstRequest() {
  if (CurlIsMapped()) std::exit(1);
  testing_support::TempFolder folder;
  auto request = WebRequest::Get("file://" + folder.Write("table.json", "{}"));
  for (int i = 0; i < 2000 && !request->IsDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::exit(request->Succeeded() && request->Text() == "{}" && CurlIsMapped() ? 0 : 2);
}

TEST(CurlLibrary, IsLoadedByTheFirstWebRequestAndNotBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadedOnlyByTheFirstRequest(), testing::ExitedWithCode(0), "");
}

TEST(CurlLibrary, AMissingLibraryIsNamedInTheMessage) {
  std::string error;
  EXPECT_EQ(CurlLibrary::Open("libcurl-not-installed.so.4", error), nullptr);
  EXPECT_NE(error.find("web requests need libcurl-not-installed.so.4"), std::string::npos) << error;
}

TEST(CurlLibrary, ALibraryThatIsNotCurlIsRefused) {
  std::string error;
  EXPECT_EQ(CurlLibrary::Open("libm.so.6", error), nullptr);
  EXPECT_NE(error.find("is not one"), std::string::npos) << error;
}

TEST(CurlLibrary, TheInstalledOneHasEveryFunction) {
  std::string error;
  const CurlLibrary* curl = CurlLibrary::Shared(error);
  ASSERT_NE(curl, nullptr) << error;
  EXPECT_STRNE(curl->easy_strerror(CURLE_OK), "");
  EXPECT_EQ(CurlLibrary::Shared(error), curl);
}

}  // namespace
}  // namespace tw
