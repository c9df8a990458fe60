#pragma once

#include <string>
#include <string_view>

/// Where the asset server keeps its bundles.
namespace tw::ABInfo {

inline const std::string BUNDLE_DEPLOY_ROOT = "AssetBundles_Android/";
inline const std::string BUNDLETYPE_INSTANCE_SUFFIX = ".pklod";

// The folders that code names. Most bundles get theirs from their row of ABVersionParam.
inline const std::string FOLDER_BACKGROUND = "BackGround/";
inline const std::string FOLDER_GENERAL_SMALL_ICON = "SmallGeneral/";
inline const std::string FOLDER_GEAR_SMALL_ICON = "SmallGear/";
inline const std::string FOLDER_SPECIALITE = "Specialite/";
inline const std::string FOLDER_BGM = "BGM/";
inline const std::string FLODER_EFFECT = "Effect/";
inline const std::string FLODER_DATABASE = "xlsDB/";
inline const std::string FLODER_MAPDATA = "MapData/";
inline const std::string FLODER_BANNER = "Banner/";

inline const std::string GENERAL_SMALL_ICON_NAME = "SmallGeneral";
inline const std::string GEAR_SMALL_ICON_NAME = "SmallGear";
inline const std::string DATABASE_NAME = "xlsDB";

/// The base address of the production or the review environment, whichever is in force now. It ends with a slash.
std::string ASSETSERVER_URL();

/// The address of the bundle at a path such as "xlsDB/xlsDB".
std::string AddressOf(std::string_view path);

}  // namespace tw::ABInfo
