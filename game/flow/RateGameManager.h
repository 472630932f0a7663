#pragma once
// RateGameManager: the rating hook. The review prompt itself belongs to the platform; the game
// asks for it only after six minutes of play and only until the player has rated.
class RateGameManager {
public:
    RateGameManager() = delete;
    static constexpr float SEC_TO_ASK_RATE = 360.0f;
    static constexpr const char* kRatedKey = "RatedGame";

    static bool HasRated();
    // True when the platform's review prompt would be asked for now.
    static bool RequestRating();
    // Stores the rating only when the review flow succeeded, so a failed prompt is asked again.
    static void OnRateCompleted(bool success);
};
