#pragma once

#include <string>

// The creation record of a crate or a car, copied by value. A crate's images are "<Name>_00.png"
// (whole) and "<Name>_01.png" (damaged); a car's are named after the code in Name
// ("Car_<Name>_Stop.png" and its drive frames).
struct Box {
    int Id = 1;                      // number of the prop in the fight (crates from 1)
    std::string Name = "Box_HK_00.png";
    float Hp = 0;                    // starting and most hit points
    int Type = 0;                    // a crate's art (BoxTypeKind); cars do not read it
    int Huong = 0;                   // facing, HuongKind
    int Active = 0;                  // a car's ActiveCarKind; crates keep it only
};
