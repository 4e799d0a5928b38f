-- Search names for the guide. The races, classes, skills, schools and spells are the server's
-- to name: until its own copy of this file arrives the lists are empty.

guide_races = 0
guide_race = {}
guide_classes = 0
guide_class = {}
guide_skills = 0
guide_skill = {}
guide_schools = 0
guide_school = {}
guide_spells = 0
guide_spell = {}
