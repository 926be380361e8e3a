#pragma once

#include <string>

// One map: a row of DataMaps.
struct DataMap {
    int ID = 1;                    // 1 to 55, eleven maps a saga
    std::string SagaName = "HK";   // "HK", "LV", "NY", "NV", "CC"
    int MapStar = 0;               // 0 to 3
    std::string MapUnlock = "No";  // "Yes" while locked, "No" once playable
    int Quest = 0;                 // story quest mode the map is played in, 1 to 5
};
