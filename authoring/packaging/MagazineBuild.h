#pragma once

#include <cstdint>
#include <string>

class MagazineSession;
class PendingFile;
class UserInterface;

// Building the magazine of the Workspace into one magazine program: the build dialog's
// check of the path, the choice of the output path, and the build itself. The output is
// written beside its target and renamed over it only when complete and its icon replaced, so
// a failed build leaves no partial magazine and an earlier one at that path as it was.
class MagazineBuild
{
public:
    static constexpr const char *OutputSuffix = "run";
    static constexpr const char *OutputFilter = "生成的杂志文件(*.run)|*.run||";

    static constexpr const char *NoPathMessage = "请选择您生成杂志的保存路径";
    static constexpr const char *WrongPathMessage = "您的路径有误!";
    static constexpr const char *NoCoverMessage = "请插入封面图片!";
    static constexpr const char *NoBackCoverMessage = "请插入封底图片!";
    static constexpr const char *NoPagesMessage = "您还没有加入内页!";
    static constexpr const char *OutputNotCreatableMessage = "您的生成路径有误!";
    static constexpr const char *FailureCaption = "提示";
    static constexpr const char *FailureMessage = "杂志制作出现异常，请重新制作，我们对您的使用不便表示歉意!";
    static constexpr const char *IconRefusedMessage = "抱歉，您的图标规格目前不支持!";
    static constexpr const char *SuccessMessage = "杂志制作成功!";

    // markerWord: the word that marks the record in the authoring executable.
    MagazineBuild(MagazineSession &session, UserInterface &ui, std::uint32_t markerWord);

    // The build dialog's build button: true when the path text may go to Build (message
    // 0x611); otherwise the person has been told what is wrong.
    static bool validateOutputPath(const std::string &pathText, UserInterface &ui);

    // Message 0x612: a save dialog in the Workspace's "mybook" folder; the chosen path becomes
    // outputPath and goes to the build dialog's path box.
    void chooseOutputPath();

    // Message 0x611. True when the magazine was made.
    bool build(const std::string &path);

private:
    bool writeMagazineExecutable(PendingFile &output);
    bool replaceIcon(const std::string &executable);

    MagazineSession &m_session;
    UserInterface &m_ui;
    std::uint32_t m_markerWord;
};
