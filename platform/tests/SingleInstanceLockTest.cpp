/*
 * Points XDG_RUNTIME_DIR at a private temporary folder and shows that the lock file lands there. A
 * second lock on the same name cannot be acquired while the first holds it, and once both are
 * destroyed a third one acquires it.
 */
#include "platform/PrivateTempFolder.h"
#include "platform/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilFirstEnds)
{
    auto runtime = PrivateTempFolder::create("quib-lock-test-");
    ASSERT_TRUE(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime->path().c_str(), 1);
    {
        SingleInstanceLock first("test.lock");
        EXPECT_TRUE(first.filePath().startsWith(QString::fromStdString(runtime->path())));
        ASSERT_TRUE(first.tryAcquire());
        SingleInstanceLock second("test.lock");
        EXPECT_FALSE(second.tryAcquire());
    }
    SingleInstanceLock third("test.lock");
    EXPECT_TRUE(third.tryAcquire());
}
