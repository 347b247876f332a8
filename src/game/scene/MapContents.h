#pragma once

class Actor;
class Owner;

namespace moxproto {
class p_map_contents;
class p_pos;
}  // namespace moxproto

/// Makes, moves and removes the elements as the server says.
namespace MapContents {

void listenTo(Owner& owner);
/// Adds what is new; a role or monster that is known takes its record.
void show(const moxproto::p_map_contents& contents);
/// Puts anybody on a cell at once. For the own role that counts as reaching it.
void place(Actor& actor, const moxproto::p_pos& pos);

}  // namespace MapContents
