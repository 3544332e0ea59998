#pragma once
// The scene kinds and the transitions between them.

enum class SceneType : int { None = -1, FirstLoad = 0, Title = 1, Lobby = 2, Game = 3, MapTool = 4, LevelTestTool = 5 };

enum class SceneChangeEffect : int { None = -1, Color = 0 };
