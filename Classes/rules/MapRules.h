#pragma once

#include <string>

// Where a map stands: 55 maps, eleven a saga in the order HK, LV, NY, NV, CC; in each saga the
// tenth map (position 9) is the semi-boss map and the eleventh (position 10) the boss map.
class MapRules {
public:
    static constexpr int kMaps = 55;
    static constexpr int kMapsPerSaga = 11;
    static constexpr int kSagas = 5;
    static constexpr int kSemiBossPosition = 9;
    static constexpr int kBossPosition = 10;

    // Whether `mapNumber` is one of the 55 maps.
    static bool IsMap(int mapNumber) { return mapNumber >= 1 && mapNumber <= kMaps; }
    // The saga 0 to 4 of a map; 0 for a number outside 1 to 55.
    static int SagaIndex(int mapNumber);
    // The place of the map in its saga, mapNumber - 1 - 11 x saga (0 to 10 for the 55 maps; a
    // number outside them gives mapNumber - 1).
    static int MapPosition(int mapNumber);
    // "HK", "LV", "NY", "NV", "CC"; "HK" for any other saga index.
    static const char* SagaCode(int sagaIndex);
};
