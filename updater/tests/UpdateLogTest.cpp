#include "updater/UpdateLog.h"
#include "PrintableText.h"

#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateLog, EntryHasTheRightAlignedStampTheTextAndCrLf)
{
    std::tm time {};
    time.tm_mon = 2; // March
    time.tm_mday = 7;
    time.tm_hour = 9;
    time.tm_min = 5;
    EXPECT_EQ(UpdateLog::formatEntry(time, "下载成功"), " 3- 7  9: 5  下载成功\r\n");
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 23;
    time.tm_min = 59;
    EXPECT_EQ(UpdateLog::formatEntry(time, "网络故障"), "12-31 23:59  网络故障\r\n");
}

struct UserInfoCase {
    const char *text;
    const char *expected;
};

void PrintTo(const UserInfoCase &c, std::ostream *out)
{
    *out << printableText(c.text);
}

class UserInfo : public testing::TestWithParam<UserInfoCase>
{
};

TEST_P(UserInfo, IsRemovedFromEveryAddress)
{
    EXPECT_EQ(UpdateLog::withoutUserInfo(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserInfo,
    testing::Values(UserInfoCase { "Could not resolve host: update.example", "Could not resolve host: update.example" },
                    UserInfoCase { "https://me:secret@host.example/a@b", "https://host.example/a@b" },
                    UserInfoCase { "get http://u@h:8080/x failed, then ftp://a:b@c",
                                   "get http://h:8080/x failed, then ftp://c" },
                    UserInfoCase { "mail me@example.org", "mail me@example.org" },
                    UserInfoCase { "://a:b@c", "://a:b@c" }, UserInfoCase { "http://p:w@", "http://" }));

TEST(UpdateLog, AppendsEntriesAndCreatesTheFile)
{
    auto temp = platform::PrivateTempFolder::create("quib-updatelog-test-");
    ASSERT_TRUE(temp);
    const UpdateLog log(temp->path() + "/updatelog.txt");
    log.write("已经是最新版本");
    log.write("http://user:pw@127.0.0.1/ refused");
    const auto text = platform::readSmallFile(log.path(), 4096);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(),
              2 * 13 + std::string("已经是最新版本").size() + std::string("http://127.0.0.1/ refused").size() + 4);
    EXPECT_EQ(text->substr(13, std::string("已经是最新版本\r\n").size()), "已经是最新版本\r\n");
    EXPECT_NE(text->find("  http://127.0.0.1/ refused\r\n"), std::string::npos);
    EXPECT_EQ(text->find("pw"), std::string::npos);
}

TEST(UpdateLog, ALogThatCannotBeOpenedIsSkipped)
{
    auto temp = platform::PrivateTempFolder::create("quib-updatelog-test-");
    ASSERT_TRUE(temp);
    const UpdateLog log(temp->path() + "/missing folder/updatelog.txt");
    log.write("网络故障");
    EXPECT_FALSE(platform::fileExists(log.path()));
}

} // namespace
