#pragma once

#include <string>
#include <string_view>

struct CShop;

/// The names and numbers of the tower's floors. A floor's id is "f" and its number, from 1.
namespace Floors {

inline constexpr int kDecorations = 15;
inline constexpr int kDecorationsPerStep = 3;

std::string Id(int number);
int Number(std::string_view floor);
/// "floor03": the atlas of the floor's room and decorations.
std::string AtlasName(int number);
/// "manager_03": the skin, portrait and text key of the floor's manager.
std::string ManagerId(std::string_view floor);
/// "Bakery / 1F".
std::string Title(std::string_view floor);
/// Null for a floor with no row.
CShop* Shop(std::string_view floor);
bool HasManager(const std::string& floor);
/// How many floors, from the first up, have a manager and a regular of their own.
int PeopleFloors();
/// Whether a saved list, in which a comma follows each name, holds this whole name.
bool IsListed(std::string_view boughtList, std::string_view decoration);

}  // namespace Floors
