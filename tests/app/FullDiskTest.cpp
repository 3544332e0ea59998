// A store that cannot be written (a full disk, a file size limit): the game
// lives on, keeps what it could not write and writes it at the next save,
// and the player hears of it once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "app/AppSetUp.h"
#include "data/PlayerDataManager.h"
#include "engine/FileIo.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "support/ErrorLog.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"

namespace {

using storetest::FileSizeLimit;

class FullDiskTest : public lobbytest::OfflineGameTest {
 protected:
  void SetUp() override {
    OfflineGameTest::SetUp();
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  void TearDown() override {
    std::signal(SIGXFSZ, oldHandler_);
    OfflineGameTest::TearDown();
  }
  std::optional<std::string> StoreFile() const { return engine::FileIo::ReadWhole(data.Path() / "prefs.json"); }
  static int AlarmsSaying(const std::string& key) {
    const std::string text = LocalizingStringManager::Instance()->GetLangValue(key);
    int count = 0;
    for (Popup* popup : PopupManager::Instance()->OpenedPopups()) {
      const auto* alarm = dynamic_cast<const PopupCommon*>(popup);
      if (popup->m_PopupType == PopupType::PopupCommonAlarm && alarm != nullptr && alarm->TextMessage != nullptr &&
          alarm->TextMessage->text == text)
        ++count;
    }
    return count;
  }

 private:
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(FullDiskTest, AFailedSaveIsKeptRetriedAtTheNextAndToldOnce) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->SetCoin(100);
  const auto before = StoreFile();
  ASSERT_TRUE(before);
  const int opened = PopupManager::Instance()->openedCount;
  {
    FileSizeLimit limit(before->size() / 2);
    ASSERT_TRUE(limit.Ok());
    tests::ExpectErrorLog failed("prefs: save failed");
    profile->IncreaseCoin(5);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(AlarmsSaying("POPUP_SAVE_FAILED"), 1);
    EXPECT_TRUE(popuptest::Press(PopupType::PopupCommonAlarm, "ButtonOK"));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(AlarmsSaying("POPUP_SAVE_FAILED"), 0);

    // Failing again: retried, logged, but the player was told already.
    profile->UpdateBoosterData(BoosterType::Hammer, 9);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(AlarmsSaying("POPUP_SAVE_FAILED"), 0);
    EXPECT_GE(failed.Seen(), 2);
    EXPECT_EQ(PopupManager::Instance()->openedCount, opened + 1);
    // No part-written file took the good one's place, nor lies beside it.
    EXPECT_EQ(StoreFile(), before);
    for (const std::string& name : data.Names()) EXPECT_EQ(name.find(".prefs.json.tmp-"), std::string::npos) << name;
  }
  // Room again: the next save writes everything that waited.
  profile->IncreaseCoin(1);
  engine::Prefs::ResetForTests();
  EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 106);
  EXPECT_EQ(engine::Prefs::GetInt("Booster_0"), 9);
}

// The game, not the test, ignores the signal: in a child process of its own
// that has only what the app sets at its start, a write past the limit fails
// instead of killing it.
TEST(FileSizeSignalTest, AWritePastTheLimitFailsWithoutKillingTheGame) {
  const std::string path = ::testing::TempDir() + "file-size-signal-" + std::to_string(::getpid());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    AppSetUp::SetUpProcess();
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1024;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(3);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) ::_exit(4);
    static const char block[4096] = {};
    const ssize_t wrote = ::write(fd, block, sizeof block);
    const ssize_t more = ::write(fd, block, sizeof block);
    ::close(fd);
    ::_exit(wrote == 1024 && more < 0 && errno == EFBIG ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::unlink(path.c_str());
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
