// The account page of the options menu: what the server says of the account, and the kind of
// character that plays.
#pragma once

/// From row 3 down, "Retrieving data..." until the account flags have arrived.
void show_account_info();
/// For the account-info packet: draws the page again while it is open.
void show_account_info_if_open();
