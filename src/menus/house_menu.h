// The commands of a house, asked for at its door.
#pragma once

void house_menu();
