#pragma once

// The updater's fixed texts: log entries and message boxes, UTF-8.
namespace updatertexts {

inline constexpr const char *LocalRecordOpenFailed = "文件打开失败";
inline constexpr const char *NetworkFault = "网络故障";
inline constexpr const char *UpToDate = "已经是最新版本";
inline constexpr const char *DownloadFailed = "更新文件格式有错#2 ";
inline constexpr const char *DownloadSucceeded = "下载成功";
inline constexpr const char *InstallerStarted = "更新新版本";
inline constexpr const char *UpgradeQuestion = "自动更新信息：\n\n系统已经成功下载了新版本，是否立即升级？\n";

} // namespace updatertexts
