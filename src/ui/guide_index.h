// Loading the guide text file into the guide index.
#pragma once

/// Rebuilds the whole index from the guide in the program folder; tells the player what failed.
void init_guide();
/// The topic names of the chapter search, asked of the scripts again.
void read_guide_topic_lists();
