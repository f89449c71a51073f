#pragma once

// The fixed names of the Workspace and of the shipped player files. Every format begins
// with "%s" for the Workspace root; some carry one "%d" (a page or counter number).
// The two separator spellings are kept as the formats are written; Workspace::path
// normalises them, so both name the same file.
namespace names {

// Root: shipped programs and the welcome movie.
inline constexpr const char *WelcomeMovie = "%s\\2.swf";
inline constexpr const char *ImageTool = "%s\\tool";
inline constexpr const char *Updater = "%s\\quibUpdate";
inline constexpr const char *ShippedSettings = "%s\\quib.ini";
inline constexpr const char *InstalledVersion = "%s\\quibupdate.inf";

// skin: skin pictures and the default pictures.
inline constexpr const char *SkinFolder = "%s//skin";
inline constexpr const char *DefaultCover = "%s//skin//fengmian.jpg";
inline constexpr const char *DefaultBackCover = "%s//skin//fengdi.jpg";
inline constexpr const char *DefaultPage = "%s//skin//page.jpg";
inline constexpr const char *DefaultBackground = "%s\\skin\\bg.jpg";

// modify: picture copies fitted by the image tool.
inline constexpr const char *ModifyFolder = "%s//modify";
inline constexpr const char *ModifiedCover = "%s\\modify\\cover.jpg";
inline constexpr const char *ModifiedBackCover = "%s\\modify\\back.jpg";
inline constexpr const char *ModifiedPage = "%s\\modify\\quib%d.jpg";
inline constexpr const char *TextCanvasBitmap = "%s\\modify\\modify%d.bmp";
inline constexpr const char *TextCanvasPicture = "%s\\modify\\modify%d.jpg";

// pic: pages of an opened project and the build manifest.
inline constexpr const char *PicFolder = "%s//pic";
inline constexpr const char *OpenedPicturePage = "%s\\pic\\%d.jpg";
inline constexpr const char *OpenedMoviePage = "%s\\pic\\%d.swf";
inline constexpr const char *BuildManifest = "%s//pic//flash.txt";

// mp3, back: music and background.
inline constexpr const char *Mp3Folder = "%s//mp3";
inline constexpr const char *Music = "%s\\mp3\\1.mp3";
inline constexpr const char *BackFolder = "%s//back";
inline constexpr const char *Background = "%s\\back\\back.jpg";
inline constexpr const char *OldestProjectBackground = "%s\\back\\bg.jpg";

// cover, preview, swfpre: the single-page views and what they show.
inline constexpr const char *CoverFolder = "%s//cover";
inline constexpr const char *CoverPreviewPicture = "%s//cover//1.jpg";
inline constexpr const char *CoverMovie = "%s\\cover\\preview.swf";
inline constexpr const char *BackCoverMovie = "%s\\cover\\bottom.swf";
inline constexpr const char *PreviewFolder = "%s//preview";
inline constexpr const char *PreviewPicture = "%s//preview//1.jpg";
inline constexpr const char *PicturePageMovie = "%s\\preview\\preview.swf";
inline constexpr const char *SwfPreviewFolder = "%s//swfpre";
inline constexpr const char *PreviewMovieFile = "%s//swfpre//1.swf";
inline constexpr const char *MoviePageMovie = "%s\\swfpre\\preview.swf";

// all: the whole-magazine preview.
inline constexpr const char *AllFolder = "%s//all";
inline constexpr const char *AllPicFolder = "%s//all//pic";
inline constexpr const char *WholePreviewPlayer = "%s\\all\\index.swf";
inline constexpr const char *PreviewManifest = "%s//all//flash.txt";
inline constexpr const char *PreviewBackground = "%s//all//bg.jpg";

// index, build: the contents editor, the contents list and the built magazine's player movie.
inline constexpr const char *IndexFolder = "%s//index";
inline constexpr const char *ContentsEditorMovie = "%s\\index\\index.swf";
inline constexpr const char *ContentsList = "%s//index//pagelist.txt";
inline constexpr const char *BuildFolder = "%s//build";
inline constexpr const char *BuildMovie = "%s//build//index.swf";

// vrb, ico, help, mybook, upload, update.
inline constexpr const char *VrbFolder = "%s//vrb";
inline constexpr const char *PlayerTemplate = "%s//vrb//magzine.vrb";
inline constexpr const char *PlayerDuringBuild = "%s//vrb//magzine.exe";
inline constexpr const char *Filler = "%s\\vrb\\ver.txt";
inline constexpr const char *IconFolder = "%s//ico";
inline constexpr const char *DefaultIcon = "%s//ico//1.ico";
inline constexpr const char *HelpFolder = "%s//help";
inline constexpr const char *Help = "%s\\help\\index.html";
inline constexpr const char *MyBookFolder = "%s\\mybook";
inline constexpr const char *UploadFolder = "%s//upload";
inline constexpr const char *UpdateFolder = "%s//update";

// Names inside the folder a built magazine unpacks itself into.
namespace unpacked {
inline constexpr const char *Player = "temp1.exe";
inline constexpr const char *PlayerMovie = "modal.swf";
inline constexpr const char *Manifest = "flash.txt";
inline constexpr const char *Background = "bg.jpg";
inline constexpr const char *Music = "bg.mp3";
inline constexpr const char *Icon = "icon.ico";
inline constexpr const char *PicFolder = "pic";
inline constexpr const char *Cover = "fengmian.jpg";
inline constexpr const char *BackCover = "fengdi.jpg";
inline constexpr const char *Page = "%d.swf";
} // namespace unpacked

// Every folder of the Workspace, parents before children.
inline constexpr const char *AllFolders[] = {
    SkinFolder, ModifyFolder, PicFolder, Mp3Folder, BackFolder, CoverFolder, PreviewFolder,
    SwfPreviewFolder, AllFolder, AllPicFolder, IndexFolder, BuildFolder, VrbFolder, IconFolder,
    HelpFolder, MyBookFolder, UploadFolder, UpdateFolder,
};

} // namespace names
