#include "engine/platform/AssetsFolderLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FakeEnvironment.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Origin = AssetsFolderLookup::Origin;

// Every candidate place as a real folder (or not) under one scratch folder: an install at
// <scratch>/root/usr, a folder named by the variable, the build's staged folder.
class AssetsFolderLookupTest : public ::testing::Test {
protected:
    std::string Executable() const { return m_scratch / "root/usr/bin/kinquest"; }
    std::string Installed() const { return m_scratch / "root/usr/share/kinquest"; }
    std::string FromVariable() const { return m_scratch / "variable"; }
    std::string Staged() const { return m_scratch / "build/assets"; }

    void Make(const std::string& folder) const { fs::create_directories(folder); }

    ScratchFolder m_scratch;
};

TEST_F(AssetsFolderLookupTest, TheFirstPlaceThatAppliesWins) {
    struct Case {
        const char* what;
        bool requested, installed, variable, staged;
        Origin origin;
    };
    const Case cases[] = {
        {"--assets beats everything", true, true, true, true, Origin::kCommandLine},
        {"--assets is kept even when it is missing", true, false, false, false,
         Origin::kCommandLine},
        {"an install beats the variable and the build", false, true, true, true,
         Origin::kInstalled},
        {"the variable beats the build", false, false, true, true, Origin::kEnvironment},
        {"the build's staged folder last", false, false, false, true, Origin::kStaged},
        {"nothing: the staged folder is named", false, false, false, false, Origin::kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_scratch.Path());
        Make(m_scratch.Path());
        const std::string requested = m_scratch / "given";
        if (c.installed)
            Make(Installed());
        if (c.variable)
            Make(FromVariable());
        if (c.staged)
            Make(Staged());
        const auto found = AssetsFolderLookup::Find(
            {c.requested ? requested : "", Executable(),
             EnvironmentOf({{"KINQUEST_ASSETS", FromVariable()}}), Staged()});
        const std::map<Origin, std::string> folders = {{Origin::kCommandLine, requested},
                                                       {Origin::kInstalled, Installed()},
                                                       {Origin::kEnvironment, FromVariable()},
                                                       {Origin::kStaged, Staged()},
                                                       {Origin::kNotFound, Staged()}};
        EXPECT_EQ(found.origin, c.origin);
        EXPECT_EQ(found.folder, folders.at(c.origin));
    }
}

TEST_F(AssetsFolderLookupTest, AnUnusableVariableIsSkipped) {
    Make(Staged());
    // A relative path that does name a folder from here: still refused, since what it names would
    // change with the folder the game is started from.
    Make(m_scratch / "relative");
    const std::string relative = fs::relative(m_scratch / "relative").string();
    const std::string notAFolder = m_scratch / "file";
    ASSERT_TRUE(std::ofstream(notAFolder).good());
    for (const std::string& value : {std::string(), relative, notAFolder, m_scratch / "missing"}) {
        SCOPED_TRACE(value);
        const auto found = AssetsFolderLookup::Find(
            {"", Executable(), EnvironmentOf({{"KINQUEST_ASSETS", value}}), Staged()});
        EXPECT_EQ(found.origin, Origin::kStaged);
    }
}

TEST_F(AssetsFolderLookupTest, AnInstallIsFoundWhereverItIsExtracted) {
    // The same tree at two prefixes: each executable finds its own share folder.
    for (const char* prefix : {"root/usr", "elsewhere/opt/kinquest"}) {
        SCOPED_TRACE(prefix);
        const std::string usr = m_scratch / prefix;
        Make(usr + "/share/kinquest");
        const auto found =
            AssetsFolderLookup::Find({"", usr + "/bin/kinquest", EnvironmentOf({}), Staged()});
        EXPECT_EQ(found.origin, Origin::kInstalled);
        EXPECT_EQ(found.folder, usr + "/share/kinquest");
    }
    // No executable path known: no install to find, and nothing to name but the staged folder.
    EXPECT_EQ(AssetsFolderLookup::Find({"", "", EnvironmentOf({}), ""}).origin, Origin::kNotFound);
}

}  // namespace
}  // namespace engine
