#include "UserFolders.h"

#include "FilesDirectory.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

// The desktop program asks the shell, the tools read %APPDATA%: both must find the same files.
TEST(UserFolders, theProgramsRoamingFolderIsTheOneTheToolsUse) {
    const std::filesystem::path folder = RoamingProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder, UserDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder.parent_path()));
}

} // namespace
} // namespace qingtan
